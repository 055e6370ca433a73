<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Failed to load Splash Screen image!</source>
        <translation>无法加载启动画面图像！</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>No ZEM instrument is connected.</source>
        <translation>未连接 ZEM 仪器。</translation>
    </message>
    <message>
        <source>You are about to close Quenvalis-4. Is it Ok?</source>
        <translation>即将关闭 Quenvalis-4。确定吗？</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Job finished successfully.</source>
        <translation>任务成功完成。</translation>
    </message>
    <message>
        <source>Job failed.</source>
        <translation>任务失败。</translation>
    </message>
    <message>
        <source>Last used IP invalid. Please connect again!</source>
        <translation>上次使用的 IP 无效，请重新连接！</translation>
    </message>
</context>
</TS>
