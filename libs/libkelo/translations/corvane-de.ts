<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>subroom</name>
    <message>
        <source>tr_subroom_format</source>
        <translation>Gruppe %1</translation>
    </message>
</context>
<context>
    <name>device</name>
    <message>
        <source>tr_default_audio_device_name</source>
        <translation>Wie Systemeinstellung</translation>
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
    <message>
        <source>tr_type_UNKNOWN</source>
        <translation>Unbekanntes Gerät</translation>
    </message>
</context>
<context>
    <name>report</name>
    <message>
        <source>tr_headline</source>
        <translation>corvane Meeting Anwesenheitsliste</translation>
    </message>
    <message>
        <source>tr_account</source>
        <translation>Company: %1</translation>
    </message>
    <message>
        <source>tr_room_title</source>
        <translation>Meetingraum: %1</translation>
    </message>
    <message>
        <source>tr_subroom_title</source>
        <translation>Gruppe: %1</translation>
    </message>
    <message>
        <source>tr_num_participants</source>
        <translation>Anzahl der Anwesenden: %1</translation>
    </message>
    <message>
        <source>tr_report_time</source>
        <translation>Zeitpunkt des Berichts: %1</translation>
    </message>
    <message>
        <source>tr_admin</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>tr_moderator</source>
        <translation>Moderator</translation>
    </message>
    <message>
        <source>tr_participant</source>
        <translation>Teilnehmender</translation>
    </message>
    <message>
        <source>tr_spectator</source>
        <translation>Zuschauer</translation>
    </message>
    <message>
        <source>tr_vip</source>
        <translation>VIP</translation>
    </message>
</context>
</TS>
