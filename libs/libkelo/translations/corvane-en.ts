<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>accessible</name>
    <message>
        <source>tr_connecting</source>
        <translation>Connection is being established.</translation>
    </message>
    <message>
        <source>tr_connecting_video_stream</source>
        <translation>The connection to the video stream is established.</translation>
    </message>
    <message>
        <source>tr_reactions</source>
        <translation>Reactions</translation>
    </message>
    <message>
        <source>tr_waiting_for_device</source>
        <translation>Please wait a moment while the device starts.</translation>
    </message>
</context>
<context>
    <name>app</name>
    <message>
        <source>tr_app_corrupted</source>
        <translation>The application seems to be corrupted. Please reinstall or contact support if that does not help</translation>
    </message>
    <message>
        <source>tr_copyright</source>
        <translation>© %1 %2</translation>
    </message>
    <message>
        <source>tr_error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>tr_licence_appendix</source>
        <translation>Licence appendix</translation>
    </message>
    <message>
        <source>tr_main_window_description</source>
        <translation>Main window</translation>
    </message>
    <message>
        <source>tr_preview_version</source>
        <translation>public preview</translation>
    </message>
    <message>
        <source>tr_privacy_statement</source>
        <translation>Privacy statement</translation>
    </message>
    <message>
        <source>tr_screen_frame_title</source>
        <translation>Corvane - screen is being shared</translation>
    </message>
    <message>
        <source>tr_terms_of_use</source>
        <translation>Terms of use</translation>
    </message>
    <message numerus="yes">
        <source>tr_x_users_online</source>
        <translation>
            <numerusform>%n user online</numerusform>
            <numerusform>%n users online</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>control</name>
    <message>
        <source>tr_automatic</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>tr_close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tr_collapse</source>
        <translation>Collapse</translation>
    </message>
    <message>
        <source>tr_copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>tr_cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>tr_default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>tr_expand</source>
        <translation>Expand</translation>
    </message>
    <message>
        <source>tr_go_back</source>
        <translation>Go back</translation>
    </message>
    <message>
        <source>tr_help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>tr_hide_advanced_settings</source>
        <translation>Close advanced settings</translation>
    </message>
    <message>
        <source>tr_interpreter</source>
        <translation>Interpreter</translation>
    </message>
    <message>
        <source>tr_join_room</source>
        <translation>Join room</translation>
    </message>
    <message>
        <source>tr_lower_hand</source>
        <translation>Lower hand</translation>
    </message>
    <message>
        <source>tr_more_options</source>
        <translation>More options</translation>
    </message>
    <message>
        <source>tr_none</source>
        <translation>None</translation>
    </message>
    <message>
        <source>tr_normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>tr_open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>tr_paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>tr_reduced</source>
        <translation>Reduced</translation>
    </message>
    <message>
        <source>tr_select_all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>tr_select_label_microphone</source>
        <translation>Microphone (%1)</translation>
    </message>
    <message>
        <source>tr_select_label_speaker</source>
        <translation>Speaker (%1)</translation>
    </message>
    <message>
        <source>tr_settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>tr_show_advanced_settings</source>
        <translation>Open advanced settings</translation>
    </message>
    <message>
        <source>tr_switch_camera</source>
        <translation>Switch camera</translation>
    </message>
    <message>
        <source>tr_turn_off</source>
        <translation>Turn off</translation>
    </message>
    <message>
        <source>tr_turn_on</source>
        <translation>Turn on</translation>
    </message>
</context>
<context>
    <name>device</name>
    <message>
        <source>tr_camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>tr_camera_disabled</source>
        <translation>Camera is turned off</translation>
    </message>
    <message>
        <source>tr_camera_effects</source>
        <translation>Camera effects</translation>
    </message>
    <message>
        <source>tr_default_audio_device_name</source>
        <translation>Same as system</translation>
    </message>
    <message>
        <source>tr_microphone</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>tr_no_camera_available</source>
        <translation>No camera connected</translation>
    </message>
    <message>
        <source>tr_no_microphone</source>
        <translation>No microphone available</translation>
    </message>
    <message>
        <source>tr_type_BLUETOOTH</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>tr_type_EARPIECE</source>
        <translation>Earpiece</translation>
    </message>
    <message>
        <source>tr_type_SPEAKER</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>tr_type_UNKNOWN</source>
        <translation>Unknown device</translation>
    </message>
    <message>
        <source>tr_type_USB_DEVICE</source>
        <translation>USB device</translation>
    </message>
    <message>
        <source>tr_type_USB_HEADSET</source>
        <translation>USB headset</translation>
    </message>
    <message>
        <source>tr_type_WIRED_HEADSET</source>
        <translation>Wired headset</translation>
    </message>
</context>
<context>
    <name>dialog</name>
    <message>
        <source>tr_camera_off</source>
        <translation>Camera off</translation>
    </message>
    <message>
        <source>tr_camera_on</source>
        <translation>Camera on</translation>
    </message>
    <message>
        <source>tr_user_context_dialog</source>
        <translation>User permissions</translation>
    </message>
</context>
<context>
    <name>entry</name>
    <message>
        <source>tr_quick_setup_headline</source>
        <translation>You're about to join</translation>
    </message>
</context>
<context>
    <name>infomessage</name>
    <message>
        <source>tr_camera_access_denied_title</source>
        <translation>Corvane is not allowed to access your camera</translation>
    </message>
    <message>
        <source>tr_camera_error_title</source>
        <translation>The camera isn't responding</translation>
    </message>
    <message>
        <source>tr_company_switch_failed</source>
        <translation>Failed to switch company</translation>
    </message>
    <message>
        <source>tr_group_chat_messages_copied</source>
        <translation>The history of the group chat has been copied to your clipboard</translation>
    </message>
    <message>
        <source>tr_hand_lowered</source>
        <translation>You lowered your hand</translation>
    </message>
    <message>
        <source>tr_hand_lowered_by_mod</source>
        <translation>A moderator lowered your hand</translation>
    </message>
    <message>
        <source>tr_hand_raised</source>
        <translation>You are raising your hand</translation>
    </message>
    <message>
        <source>tr_permission_face_camera_share_off</source>
        <translation>You no longer have permission to share your camera</translation>
    </message>
    <message>
        <source>tr_permission_face_camera_share_on</source>
        <translation>You have received permission to share your camera</translation>
    </message>
    <message>
        <source>tr_permission_file_upload_off</source>
        <translation>You can no longer upload files</translation>
    </message>
    <message>
        <source>tr_permission_file_upload_on</source>
        <translation>You can now upload files</translation>
    </message>
    <message>
        <source>tr_permission_group_chat_off</source>
        <translation>You can no longer write chat messages</translation>
    </message>
    <message>
        <source>tr_permission_group_chat_on</source>
        <translation>You can now write chat messages</translation>
    </message>
    <message>
        <source>tr_permission_media_share_off</source>
        <translation>You no longer have permission to share your screen</translation>
    </message>
    <message>
        <source>tr_permission_media_share_on</source>
        <translation>You have received permission to share your screen</translation>
    </message>
    <message>
        <source>tr_permission_microphone_share_off</source>
        <translation>You no longer have permission to share your microphone</translation>
    </message>
    <message>
        <source>tr_permission_microphone_share_on</source>
        <translation>You have received permission to share your microphone</translation>
    </message>
    <message>
        <source>tr_permission_spectator_off</source>
        <translation>You are no longer in spectator mode</translation>
    </message>
    <message>
        <source>tr_permission_spectator_on</source>
        <translation>You are now in spectator mode</translation>
    </message>
    <message>
        <source>tr_permission_vip_off</source>
        <translation>Your VIP marker has been removed</translation>
    </message>
    <message>
        <source>tr_permission_vip_on</source>
        <translation>You have been marked as VIP</translation>
    </message>
    <message>
        <source>tr_permission_vip_on_description</source>
        <translation>Your camera image is now displayed larger and you have been moved to the top of the participant list.</translation>
    </message>
    <message>
        <source>tr_please_try_again</source>
        <translation>Please try again.</translation>
    </message>
    <message>
        <source>tr_something_went_wrong</source>
        <translation>Something went wrong</translation>
    </message>
    <message>
        <source>tr_video_device_detected</source>
        <translation>Camera connected</translation>
    </message>
    <message>
        <source>tr_video_device_removed</source>
        <translation>Camera disconnected</translation>
    </message>
</context>
<context>
    <name>language</name>
    <message>
        <source>tr_ar-EG</source>
        <translation>Arabic</translation>
    </message>
    <message>
        <source>tr_bg-BG</source>
        <translation>Bulgarian</translation>
    </message>
    <message>
        <source>tr_cs-CZ</source>
        <translation>Czech</translation>
    </message>
    <message>
        <source>tr_da-DK</source>
        <translation>Danish</translation>
    </message>
    <message>
        <source>tr_de-DE</source>
        <translation>German</translation>
    </message>
    <message>
        <source>tr_el-GR</source>
        <translation>Greek</translation>
    </message>
    <message>
        <source>tr_en-US</source>
        <translation>English</translation>
    </message>
    <message>
        <source>tr_es-ES</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>tr_et-EE</source>
        <translation>Estonian</translation>
    </message>
    <message>
        <source>tr_fa-IR</source>
        <translation>Persian</translation>
    </message>
    <message>
        <source>tr_fi-FI</source>
        <translation>Finnish</translation>
    </message>
    <message>
        <source>tr_fr-FR</source>
        <translation>French</translation>
    </message>
    <message>
        <source>tr_he-IL</source>
        <translation>Hebrew</translation>
    </message>
    <message>
        <source>tr_hi-IN</source>
        <translation>Hindi</translation>
    </message>
    <message>
        <source>tr_hr-HR</source>
        <translation>Croatian</translation>
    </message>
    <message>
        <source>tr_hu-HU</source>
        <translation>Hungarian</translation>
    </message>
    <message>
        <source>tr_id-ID</source>
        <translation>Indonesian</translation>
    </message>
    <message>
        <source>tr_it-IT</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>tr_ja-JP</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>tr_ko-KR</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>tr_lt-LT</source>
        <translation>Lithuanian</translation>
    </message>
    <message>
        <source>tr_lv-LV</source>
        <translation>Latvian</translation>
    </message>
    <message>
        <source>tr_nb-NO</source>
        <translation>Norwegian (Bokmål)</translation>
    </message>
    <message>
        <source>tr_nl-NL</source>
        <translation>Dutch</translation>
    </message>
    <message>
        <source>tr_pl-PL</source>
        <translation>Polish</translation>
    </message>
    <message>
        <source>tr_pt-PT</source>
        <translation>Portuguese</translation>
    </message>
    <message>
        <source>tr_ro-RO</source>
        <translation>Romanian</translation>
    </message>
    <message>
        <source>tr_ru-RU</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>tr_sk-SK</source>
        <translation>Slovak</translation>
    </message>
    <message>
        <source>tr_sl-SI</source>
        <translation>Slovenian</translation>
    </message>
    <message>
        <source>tr_sv-SE</source>
        <translation>Swedish</translation>
    </message>
    <message>
        <source>tr_tlh-ZZ</source>
        <translation>RUD Test Language</translation>
    </message>
    <message>
        <source>tr_tr-TR</source>
        <translation>Turkish</translation>
    </message>
    <message>
        <source>tr_uk-UA</source>
        <translation>Ukrainian</translation>
    </message>
    <message>
        <source>tr_zh-CN</source>
        <translation>Chinese (Simplified)</translation>
    </message>
    <message>
        <source>tr_zh-HK</source>
        <translation>Chinese (Traditional)</translation>
    </message>
</context>
<context>
    <name>reaction</name>
    <message>
        <source>tr_reaction_clap</source>
        <translation>Applause</translation>
    </message>
    <message>
        <source>tr_reaction_heart</source>
        <translation>Heart</translation>
    </message>
    <message>
        <source>tr_reaction_laugh</source>
        <translation>Laugh</translation>
    </message>
    <message>
        <source>tr_reaction_party_standard</source>
        <translation>Party</translation>
    </message>
    <message>
        <source>tr_reaction_thumbs_up</source>
        <translation>Thumbs Up</translation>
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
        <translation>Recording</translation>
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
        <translation>corvane meeting attendance list</translation>
    </message>
    <message>
        <source>tr_moderator</source>
        <translation>Moderator</translation>
    </message>
    <message>
        <source>tr_num_participants</source>
        <translation>Number of attendees: %1</translation>
    </message>
    <message>
        <source>tr_participant</source>
        <translation>Participant</translation>
    </message>
    <message>
        <source>tr_report_time</source>
        <translation>Time of report: %1</translation>
    </message>
    <message>
        <source>tr_room_title</source>
        <translation>Meeting room: %1</translation>
    </message>
    <message>
        <source>tr_spectator</source>
        <translation>Spectator</translation>
    </message>
    <message>
        <source>tr_subroom_title</source>
        <translation>Group: %1</translation>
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
        <translation>Corvane is provided by the Corvane Project. All rights reserved.</translation>
    </message>
    <message>
        <source>tr_full_tab_navigation_title</source>
        <translation>Tab navigation</translation>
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
        <translation>This software uses libraries from the FFmpeg project under the LGPLv2.1</translation>
    </message>
    <message>
        <source>tr_notifications_discreet</source>
        <translation>Discreet</translation>
    </message>
    <message>
        <source>tr_notifications_normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>tr_notifications_off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>tr_smart_keyboard_navigation_title</source>
        <translation>Tab-arrow navigation</translation>
    </message>
</context>
<context>
    <name>subroom</name>
    <message>
        <source>tr_subroom_format</source>
        <translation>Group %1</translation>
    </message>
    <message>
        <source>tr_waiting_room</source>
        <translation>Waiting room</translation>
    </message>
</context>
<context>
    <name>tooltip</name>
    <message>
        <source>tr_change_camera_join_state</source>
        <translation>Adjust camera state when joining</translation>
    </message>
    <message>
        <source>tr_join_with_microphone_turned_off</source>
        <translation>You're joining with your microphone turned off</translation>
    </message>
    <message>
        <source>tr_join_with_microphone_turned_on</source>
        <translation>You're joining with your microphone turned on</translation>
    </message>
</context>
<context>
    <name>user</name>
    <message>
        <source>tr_audio_only</source>
        <translation>Audio-only</translation>
    </message>
    <message>
        <source>tr_camera_off</source>
        <translation>Camera is turned off</translation>
    </message>
    <message>
        <source>tr_camera_to_vip</source>
        <translation>Sends the video only to VIPs</translation>
    </message>
    <message>
        <source>tr_left_room</source>
        <translation>Left the room</translation>
    </message>
    <message>
        <source>tr_onbreak</source>
        <translation>Is on a break</translation>
    </message>
    <message>
        <source>tr_timed_out</source>
        <translation>Lost connection</translation>
    </message>
    <message>
        <source>tr_updating</source>
        <translation>Is updating Corvane®</translation>
    </message>
</context>
</TS>
