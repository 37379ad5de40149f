<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>accessible</name>
    <message>
        <source>tr_connecting</source>
        <translation>Die Verbindung wird hergestellt.</translation>
    </message>
    <message>
        <source>tr_connecting_video_stream</source>
        <translation>Die Verbindung zum Videostream wird aufgebaut.</translation>
    </message>
    <message>
        <source>tr_reactions</source>
        <translation>Reaktionen</translation>
    </message>
    <message>
        <source>tr_waiting_for_device</source>
        <translation>Bitte warte einen Moment, bis das Gerät startet.</translation>
    </message>
</context>
<context>
    <name>app</name>
    <message>
        <source>tr_app_corrupted</source>
        <translation>Die Anwendung scheint beschädigt zu sein. Bitte installieren Sie sie neu oder wenden Sie sich an den Support, falls das nicht hilft</translation>
    </message>
    <message>
        <source>tr_copyright</source>
        <translation>© %1 %2</translation>
    </message>
    <message>
        <source>tr_error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>tr_licence_appendix</source>
        <translation>Lizenzanhang</translation>
    </message>
    <message>
        <source>tr_main_window_description</source>
        <translation>Hauptfenster</translation>
    </message>
    <message>
        <source>tr_preview_version</source>
        <translation>öffentliche Vorschau</translation>
    </message>
    <message>
        <source>tr_privacy_statement</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>tr_screen_frame_title</source>
        <translation>Corvane - Bildschirm wird geteilt</translation>
    </message>
    <message>
        <source>tr_terms_of_use</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message numerus="yes">
        <source>tr_x_users_online</source>
        <translation>
            <numerusform>%n Person online</numerusform>
            <numerusform>%n Personen online</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>control</name>
    <message>
        <source>tr_automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>tr_close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>tr_collapse</source>
        <translation>Einklappen</translation>
    </message>
    <message>
        <source>tr_copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>tr_cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>tr_default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>tr_expand</source>
        <translation>Ausklappen</translation>
    </message>
    <message>
        <source>tr_go_back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>tr_help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>tr_hide_advanced_settings</source>
        <translation>Erweiterte Einstellungen schließen</translation>
    </message>
    <message>
        <source>tr_interpreter</source>
        <translation>Dolmetscher</translation>
    </message>
    <message>
        <source>tr_join_room</source>
        <translation>Raum betreten</translation>
    </message>
    <message>
        <source>tr_lower_hand</source>
        <translation>Hand senken</translation>
    </message>
    <message>
        <source>tr_more_options</source>
        <translation>Weitere Optionen</translation>
    </message>
    <message>
        <source>tr_none</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>tr_normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>tr_open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>tr_paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>tr_reduced</source>
        <translation>Reduziert</translation>
    </message>
    <message>
        <source>tr_select_all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>tr_select_label_microphone</source>
        <translation>Mikrofon (%1)</translation>
    </message>
    <message>
        <source>tr_select_label_speaker</source>
        <translation>Lautsprecher (%1)</translation>
    </message>
    <message>
        <source>tr_settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>tr_show_advanced_settings</source>
        <translation>Erweiterte Einstellungen öffnen</translation>
    </message>
    <message>
        <source>tr_switch_camera</source>
        <translation>Kamera wechseln</translation>
    </message>
    <message>
        <source>tr_turn_off</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>tr_turn_on</source>
        <translation>Einschalten</translation>
    </message>
</context>
<context>
    <name>device</name>
    <message>
        <source>tr_camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>tr_camera_disabled</source>
        <translation>Kamera ist ausgeschaltet</translation>
    </message>
    <message>
        <source>tr_camera_effects</source>
        <translation>Kameraeffekte</translation>
    </message>
    <message>
        <source>tr_default_audio_device_name</source>
        <translation>Wie Systemeinstellung</translation>
    </message>
    <message>
        <source>tr_microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>tr_no_camera_available</source>
        <translation>Keine Kamera angeschlossen</translation>
    </message>
    <message>
        <source>tr_no_microphone</source>
        <translation>Kein Mikrofon verfügbar</translation>
    </message>
    <message>
        <source>tr_type_BLUETOOTH</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>tr_type_EARPIECE</source>
        <translation>Ohrhörer</translation>
    </message>
    <message>
        <source>tr_type_SPEAKER</source>
        <translation>Lautsprecher</translation>
    </message>
    <message>
        <source>tr_type_UNKNOWN</source>
        <translation>Unbekanntes Gerät</translation>
    </message>
    <message>
        <source>tr_type_USB_DEVICE</source>
        <translation>USB-Gerät</translation>
    </message>
    <message>
        <source>tr_type_USB_HEADSET</source>
        <translation>USB-Headset</translation>
    </message>
    <message>
        <source>tr_type_WIRED_HEADSET</source>
        <translation>Kabel-Headset</translation>
    </message>
</context>
<context>
    <name>dialog</name>
    <message>
        <source>tr_camera_off</source>
        <translation>Kamera aus</translation>
    </message>
    <message>
        <source>tr_camera_on</source>
        <translation>Kamera an</translation>
    </message>
    <message>
        <source>tr_user_context_dialog</source>
        <translation>Benutzerberechtigungen</translation>
    </message>
</context>
<context>
    <name>entry</name>
    <message>
        <source>tr_quick_setup_headline</source>
        <translation>Gleich bist du dabei</translation>
    </message>
</context>
<context>
    <name>infomessage</name>
    <message>
        <source>tr_camera_access_denied_title</source>
        <translation>Corvane darf nicht auf deine Kamera zugreifen</translation>
    </message>
    <message>
        <source>tr_camera_error_title</source>
        <translation>Die Kamera reagiert nicht</translation>
    </message>
    <message>
        <source>tr_company_switch_failed</source>
        <translation>Der Wechsel des Unternehmens ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>tr_group_chat_messages_copied</source>
        <translation>Der Verlauf des Gruppenchats wurde in Ihre Zwischenablage kopiert</translation>
    </message>
    <message>
        <source>tr_hand_lowered</source>
        <translation>Sie haben Ihre Hand gesenkt</translation>
    </message>
    <message>
        <source>tr_hand_lowered_by_mod</source>
        <translation>Ein Moderator hat Ihre Hand gesenkt</translation>
    </message>
    <message>
        <source>tr_hand_raised</source>
        <translation>Sie heben Ihre Hand</translation>
    </message>
    <message>
        <source>tr_permission_face_camera_share_off</source>
        <translation>Sie haben keine Berechtigung mehr, Ihre Kamera freizugeben</translation>
    </message>
    <message>
        <source>tr_permission_face_camera_share_on</source>
        <translation>Sie haben die Berechtigung erhalten, Ihre Kamera freizugeben</translation>
    </message>
    <message>
        <source>tr_permission_file_upload_off</source>
        <translation>Sie können keine Dateien mehr hochladen</translation>
    </message>
    <message>
        <source>tr_permission_file_upload_on</source>
        <translation>Sie können jetzt Dateien hochladen</translation>
    </message>
    <message>
        <source>tr_permission_group_chat_off</source>
        <translation>Sie können keine Chatnachrichten mehr schreiben</translation>
    </message>
    <message>
        <source>tr_permission_group_chat_on</source>
        <translation>Sie können jetzt Chatnachrichten schreiben</translation>
    </message>
    <message>
        <source>tr_permission_media_share_off</source>
        <translation>Sie haben keine Berechtigung mehr, Ihren Bildschirm zu teilen</translation>
    </message>
    <message>
        <source>tr_permission_media_share_on</source>
        <translation>Sie haben die Berechtigung erhalten, Ihren Bildschirm zu teilen</translation>
    </message>
    <message>
        <source>tr_permission_microphone_share_off</source>
        <translation>Sie haben keine Berechtigung mehr, Ihr Mikrofon freizugeben</translation>
    </message>
    <message>
        <source>tr_permission_microphone_share_on</source>
        <translation>Sie haben die Berechtigung erhalten, Ihr Mikrofon freizugeben</translation>
    </message>
    <message>
        <source>tr_permission_spectator_off</source>
        <translation>Sie sind nicht mehr im Zuschauermodus</translation>
    </message>
    <message>
        <source>tr_permission_spectator_on</source>
        <translation>Sie sind jetzt im Zuschauermodus</translation>
    </message>
    <message>
        <source>tr_permission_vip_off</source>
        <translation>Ihre VIP-Markierung wurde entfernt</translation>
    </message>
    <message>
        <source>tr_permission_vip_on</source>
        <translation>Sie wurden als VIP markiert</translation>
    </message>
    <message>
        <source>tr_permission_vip_on_description</source>
        <translation>Ihr Kamerabild wird jetzt größer angezeigt und Sie wurden an den Anfang der Teilnehmerliste verschoben.</translation>
    </message>
    <message>
        <source>tr_please_try_again</source>
        <translation>Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>tr_something_went_wrong</source>
        <translation>Etwas ist schiefgelaufen</translation>
    </message>
    <message>
        <source>tr_video_device_detected</source>
        <translation>Kamera angeschlossen</translation>
    </message>
    <message>
        <source>tr_video_device_removed</source>
        <translation>Kamera getrennt</translation>
    </message>
</context>
<context>
    <name>language</name>
    <message>
        <source>tr_ar-EG</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>tr_bg-BG</source>
        <translation>Bulgarisch</translation>
    </message>
    <message>
        <source>tr_cs-CZ</source>
        <translation>Tschechisch</translation>
    </message>
    <message>
        <source>tr_da-DK</source>
        <translation>Dänisch</translation>
    </message>
    <message>
        <source>tr_de-DE</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>tr_el-GR</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>tr_en-US</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>tr_es-ES</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>tr_et-EE</source>
        <translation>Estnisch</translation>
    </message>
    <message>
        <source>tr_fa-IR</source>
        <translation>Persisch</translation>
    </message>
    <message>
        <source>tr_fi-FI</source>
        <translation>Finnisch</translation>
    </message>
    <message>
        <source>tr_fr-FR</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>tr_he-IL</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>tr_hi-IN</source>
        <translation>Hindi</translation>
    </message>
    <message>
        <source>tr_hr-HR</source>
        <translation>Kroatisch</translation>
    </message>
    <message>
        <source>tr_hu-HU</source>
        <translation>Ungarisch</translation>
    </message>
    <message>
        <source>tr_id-ID</source>
        <translation>Indonesisch</translation>
    </message>
    <message>
        <source>tr_it-IT</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>tr_ja-JP</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>tr_ko-KR</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>tr_lt-LT</source>
        <translation>Litauisch</translation>
    </message>
    <message>
        <source>tr_lv-LV</source>
        <translation>Lettisch</translation>
    </message>
    <message>
        <source>tr_nb-NO</source>
        <translation>Norwegisch (Bokmål)</translation>
    </message>
    <message>
        <source>tr_nl-NL</source>
        <translation>Niederländisch</translation>
    </message>
    <message>
        <source>tr_pl-PL</source>
        <translation>Polnisch</translation>
    </message>
    <message>
        <source>tr_pt-PT</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <source>tr_ro-RO</source>
        <translation>Rumänisch</translation>
    </message>
    <message>
        <source>tr_ru-RU</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>tr_sk-SK</source>
        <translation>Slowakisch</translation>
    </message>
    <message>
        <source>tr_sl-SI</source>
        <translation>Slowenisch</translation>
    </message>
    <message>
        <source>tr_sv-SE</source>
        <translation>Schwedisch</translation>
    </message>
    <message>
        <source>tr_tlh-ZZ</source>
        <translation>RUD Test Language</translation>
    </message>
    <message>
        <source>tr_tr-TR</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>tr_uk-UA</source>
        <translation>Ukrainisch</translation>
    </message>
    <message>
        <source>tr_zh-CN</source>
        <translation>Chinesisch (vereinfacht)</translation>
    </message>
    <message>
        <source>tr_zh-HK</source>
        <translation>Chinesisch (traditionell)</translation>
    </message>
</context>
<context>
    <name>reaction</name>
    <message>
        <source>tr_reaction_clap</source>
        <translation>Applaus</translation>
    </message>
    <message>
        <source>tr_reaction_heart</source>
        <translation>Herz</translation>
    </message>
    <message>
        <source>tr_reaction_laugh</source>
        <translation>Lachen</translation>
    </message>
    <message>
        <source>tr_reaction_party_standard</source>
        <translation>Party</translation>
    </message>
    <message>
        <source>tr_reaction_thumbs_up</source>
        <translation>Daumen hoch</translation>
    </message>
    <message>
        <source>tr_reaction_wow</source>
        <translation>Wow</translation>
    </message>
</context>
<context>
    <name>recording</name>
    <message>
        <source>tr_indicator_live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>tr_indicator_recording</source>
        <translation>Aufnahme</translation>
    </message>
</context>
<context>
    <name>report</name>
    <message>
        <source>tr_account</source>
        <translation>Company: %1</translation>
    </message>
    <message>
        <source>tr_admin</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>tr_headline</source>
        <translation>corvane Meeting Anwesenheitsliste</translation>
    </message>
    <message>
        <source>tr_moderator</source>
        <translation>Moderator</translation>
    </message>
    <message>
        <source>tr_num_participants</source>
        <translation>Anzahl der Anwesenden: %1</translation>
    </message>
    <message>
        <source>tr_participant</source>
        <translation>Teilnehmender</translation>
    </message>
    <message>
        <source>tr_report_time</source>
        <translation>Zeitpunkt des Berichts: %1</translation>
    </message>
    <message>
        <source>tr_room_title</source>
        <translation>Meetingraum: %1</translation>
    </message>
    <message>
        <source>tr_spectator</source>
        <translation>Zuschauer</translation>
    </message>
    <message>
        <source>tr_subroom_title</source>
        <translation>Gruppe: %1</translation>
    </message>
    <message>
        <source>tr_vip</source>
        <translation>VIP</translation>
    </message>
</context>
<context>
    <name>setting</name>
    <message>
        <source>tr_about_text</source>
        <translation>Corvane wird vom Corvane Project bereitgestellt. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>tr_full_tab_navigation_title</source>
        <translation>Tab-Navigation</translation>
    </message>
    <message>
        <source>tr_language_de</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>tr_language_en</source>
        <translation>English</translation>
    </message>
    <message>
        <source>tr_license_note_ffmpeg</source>
        <translation>Diese Software verwendet Bibliotheken des FFmpeg-Projekts unter der LGPLv2.1</translation>
    </message>
    <message>
        <source>tr_notifications_discreet</source>
        <translation>Dezent</translation>
    </message>
    <message>
        <source>tr_notifications_normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>tr_notifications_off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>tr_smart_keyboard_navigation_title</source>
        <translation>Tab-Pfeil-Navigation</translation>
    </message>
</context>
<context>
    <name>subroom</name>
    <message>
        <source>tr_subroom_format</source>
        <translation>Gruppe %1</translation>
    </message>
    <message>
        <source>tr_waiting_room</source>
        <translation>Warteraum</translation>
    </message>
</context>
<context>
    <name>tooltip</name>
    <message>
        <source>tr_change_camera_join_state</source>
        <translation>Kamerastatus beim Betreten anpassen</translation>
    </message>
    <message>
        <source>tr_join_with_microphone_turned_off</source>
        <translation>Du trittst mit ausgeschaltetem Mikrofon bei</translation>
    </message>
    <message>
        <source>tr_join_with_microphone_turned_on</source>
        <translation>Du trittst mit eingeschaltetem Mikrofon bei</translation>
    </message>
</context>
<context>
    <name>user</name>
    <message>
        <source>tr_audio_only</source>
        <translation>Nur Audio</translation>
    </message>
    <message>
        <source>tr_camera_off</source>
        <translation>Kamera ist ausgeschaltet</translation>
    </message>
    <message>
        <source>tr_camera_to_vip</source>
        <translation>Sendet das Video nur an VIPs</translation>
    </message>
    <message>
        <source>tr_left_room</source>
        <translation>Hat den Raum verlassen</translation>
    </message>
    <message>
        <source>tr_onbreak</source>
        <translation>Macht eine Pause</translation>
    </message>
    <message>
        <source>tr_timed_out</source>
        <translation>Verbindung verloren</translation>
    </message>
    <message>
        <source>tr_updating</source>
        <translation>Aktualisiert Corvane®</translation>
    </message>
</context>
</TS>
