<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>plimo::HelpController</name>
    <message>
        <source>ヘルプファイル %1 を開けません。
%2</source>
        <translation>Cannot open the help file %1.
%2</translation>
    </message>
    <message>
        <source>PLIMOヘルプ</source>
        <translation>PLIMO Help</translation>
    </message>
</context>
<context>
    <name>plimo::LanguageMenu</name>
    <message>
        <source>&amp;A/自動</source>
        <translation>&amp;Automatic</translation>
    </message>
    <message>
        <source>&amp;J/日本語</source>
        <translation>&amp;Japanese (日本語)</translation>
    </message>
    <message>
        <source>&amp;E/English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>言語の設定を %1 に保存できません。</source>
        <translation>Cannot save the language setting to %1.</translation>
    </message>
</context>
<context>
    <name>plimo::WindowControls</name>
    <message>
        <source>&amp;V/表示</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;C/画面の実寸合わせ…</source>
        <translation>&amp;Calibrate Screen Size…</translation>
    </message>
    <message>
        <source>&amp;L/言語 (Language)</source>
        <translation>&amp;Language</translation>
    </message>
</context>
</TS>
