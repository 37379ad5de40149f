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
</TS>
