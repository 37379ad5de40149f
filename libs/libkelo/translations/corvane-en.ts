<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>subroom</name>
    <message>
        <source>tr_subroom_format</source>
        <translation>Group %1</translation>
    </message>
</context>
<context>
    <name>device</name>
    <message>
        <source>tr_default_audio_device_name</source>
        <translation>Same as system</translation>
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
    <message>
        <source>tr_type_UNKNOWN</source>
        <translation>Unknown device</translation>
    </message>
</context>
<context>
    <name>report</name>
    <message>
        <source>tr_headline</source>
        <translation>corvane meeting attendance list</translation>
    </message>
    <message>
        <source>tr_account</source>
        <translation>Company: %1</translation>
    </message>
    <message>
        <source>tr_room_title</source>
        <translation>Meeting room: %1</translation>
    </message>
    <message>
        <source>tr_subroom_title</source>
        <translation>Group: %1</translation>
    </message>
    <message>
        <source>tr_num_participants</source>
        <translation>Number of attendees: %1</translation>
    </message>
    <message>
        <source>tr_report_time</source>
        <translation>Time of report: %1</translation>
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
        <translation>Participant</translation>
    </message>
    <message>
        <source>tr_spectator</source>
        <translation>Spectator</translation>
    </message>
    <message>
        <source>tr_vip</source>
        <translation>VIP</translation>
    </message>
</context>
</TS>
