<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AcFormatLabel</name>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>AcLabel</name>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>font-size:%1px;font-weight:normal</source>
        <translation>font-size:%1px;font-weight:normal</translation>
    </message>
</context>
<context>
    <name>CoordinateDisplay</name>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Azimuth (deg)</source>
        <translation>方位角 (度)</translation>
    </message>
    <message>
        <source>Elevation (deg)</source>
        <translation>俯仰角 (度)</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>CsvFileSave</name>
    <message>
        <source>The file %1 could not be written: %2
The data are kept: save them again.</source>
        <translation>无法写入文件 %1：%2
数据已保留：请重新保存。</translation>
    </message>
    <message>
        <source>a folder or device has that name</source>
        <translation>该名称已被文件夹或设备占用</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>文件为只读</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>磁盘已满</translation>
    </message>
    <message>
        <source>the file is larger than the disk allows</source>
        <translation>文件超出磁盘允许的大小</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>权限不足</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>文件夹不存在</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>磁盘为只读</translation>
    </message>
    <message>
        <source>the disk reported an error</source>
        <translation>磁盘报告了错误</translation>
    </message>
    <message>
        <source>the name is too long</source>
        <translation>名称过长</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists. Do you want to replace it?</source>
        <translation>“%1”已存在。是否替换？</translation>
    </message>
    <message>
        <source>the report could not be printed</source>
        <translation>无法生成报告</translation>
    </message>
</context>
<context>
    <name>DeviceFailure</name>
    <message>
        <source>%1 failed (error %2).</source>
        <translation>%1 失败（错误 %2）。</translation>
    </message>
    <message>
        <source>%1 failed: %2 (error %3).</source>
        <translation>%1 失败：%2（错误 %3）。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Dalvin</source>
        <translation>Dalvin</translation>
    </message>
    <message>
        <source>TessolTracker</source>
        <translation>TessolTracker</translation>
    </message>
    <message>
        <source>Ulvarin Tracker</source>
        <translation>Ulvarin Tracker</translation>
    </message>
    <message>
        <source>Dalvin Plus</source>
        <translation>Dalvin Plus</translation>
    </message>
</context>
<context>
    <name>ReportDate</name>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;Done at : &lt;/b&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;完成时间 : &lt;/b&gt;</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%2 %1</translation>
    </message>
</context>
<context>
    <name>TrackerLogHead</name>
    <message>
        <source>Reading the firmware version</source>
        <translation>读取固件版本</translation>
    </message>
    <message>
        <source>Reading the air temperature and pressure</source>
        <translation>读取气温和气压</translation>
    </message>
    <message>
        <source>The log shows these values as &quot;%1&quot;.</source>
        <translation>日志中这些值显示为“%1”。</translation>
    </message>
    <message>
        <source>could not be read</source>
        <translation>无法读取</translation>
    </message>
    <message>
        <source>No Weather Station Attached</source>
        <translation>未连接气象站</translation>
    </message>
</context>
<context>
    <name>WaitDlg</name>
    <message>
        <source>Please Wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Press to abort</source>
        <translation>按下以中止</translation>
    </message>
</context>
<context>
    <name>WaitDlgClass</name>
    <message>
        <source>Wait Window</source>
        <translation>等待窗口</translation>
    </message>
</context>
<context>
    <name>convert_unit</name>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>inch</translation>
    </message>
    <message>
        <source>mmHg</source>
        <translation>mmHg</translation>
    </message>
    <message>
        <source>Pa</source>
        <translation>Pa</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
</context>
<context>
    <name>memFile</name>
    <message>
        <source>Quenvalis-4 Report-- %1</source>
        <translation>Quenvalis-4 报告-- %1</translation>
    </message>
    <message>
        <source>MM.dd.yyyy</source>
        <translation>yyyy/M/d</translation>
    </message>
    <message>
        <source><byte value="xd"/>
</source>
        <translation><byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>newreport</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>reportClass</name>
    <message>
        <source>Report</source>
        <translation>报告</translation>
    </message>
</context>
<context>
    <name>reportpage</name>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;br/&gt;&lt;br/&gt;&lt;b&gt;DEVICE INFORMATION&lt;/b&gt;&lt;br/&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;br/&gt;&lt;br/&gt;&lt;b&gt;设备信息&lt;/b&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Device Type - Dalvin&lt;br/&gt;</source>
        <translation>设备类型 - Dalvin&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Device Type - Tessol-Tracker&lt;br/&gt;</source>
        <translation>设备类型 - Tessol-Tracker&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Device Type - Ulvarin&lt;br/&gt;</source>
        <translation>设备类型 - Ulvarin&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Device Type - Unknown&lt;br/&gt;</source>
        <translation>设备类型 - 未知&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Device ID - %1</source>
        <translation>设备 ID - %1</translation>
    </message>
    <message>
        <source>&lt;br/&gt;</source>
        <translation>&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Accessory - No Accessory&lt;br/&gt;</source>
        <translation>附件 - 无附件&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Accessory - Zirpa&lt;br/&gt;</source>
        <translation>附件 - Zirpa&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Accessory - Zirpa-R&lt;br/&gt;</source>
        <translation>附件 - Zirpa-R&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Accessory - ORQ&lt;br/&gt;</source>
        <translation>附件 - ORQ&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Accessory - Falder-R&lt;br/&gt;</source>
        <translation>附件 - Falder-R&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Accessory - Morvel&lt;br/&gt;</source>
        <translation>附件 - Morvel&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Accessory Serial No. - %1</source>
        <translation>附件序列号 - %1</translation>
    </message>
    <message>
        <source>Firmware Version - %1.%2</source>
        <translation>固件版本 - %1.%2</translation>
    </message>
    <message>
        <source>Owner Name - %1</source>
        <translation>所有者 - %1</translation>
    </message>
    <message>
        <source>Quenvalis Version - %1.%2.%3.%4</source>
        <translation>Quenvalis 版本 - %1.%2.%3.%4</translation>
    </message>
    <message>
        <source>SDK Version - %1.%2.%3.%4</source>
        <translation>SDK 版本 - %1.%2.%3.%4</translation>
    </message>
    <message>
        <source>&lt;br/&gt;&lt;br/&gt;&lt;br/&gt;</source>
        <translation>&lt;br/&gt;&lt;br/&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;REALTIME INFORMATION&lt;/b&gt; &lt;br/&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;实时信息&lt;/b&gt; &lt;br/&gt;</translation>
    </message>
    <message>
        <source>Air Temperature(C)</source>
        <translation>空气温度(C)</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Air Pressure(%0)</source>
        <translation>气压(%0)</translation>
    </message>
    <message>
        <source>Air Humidity(%)</source>
        <translation>空气湿度(%)</translation>
    </message>
    <message>
        <source>&lt;br/&gt;&lt;br/&gt;</source>
        <translation>&lt;br/&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Air Temperature - No Weather Station Attached</source>
        <translation>空气温度 - 未连接气象站</translation>
    </message>
    <message>
        <source>Air Pressure - No Weather Station Attached</source>
        <translation>气压 - 未连接气象站</translation>
    </message>
    <message>
        <source>Air Humidity - No Weather Station Attached</source>
        <translation>空气湿度 - 未连接气象站</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;&lt;br/&gt;&lt;br/&gt;QUICK CHECK&lt;/b&gt;&lt;br/&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;&lt;br/&gt;&lt;br/&gt;快速检查&lt;/b&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>1. Make sure the instrument has enough time to warm up.&lt;br/&gt;</source>
        <translation>1. 确保仪器有足够的预热时间。&lt;br/&gt;</translation>
    </message>
    <message>
        <source>2. Fixture for SMR should be clean and stable.&lt;br/&gt;</source>
        <translation>2. 靶球的固定座应清洁且稳固。&lt;br/&gt;</translation>
    </message>
    <message>
        <source>3. Temperature and pressure sensors should be in an open area free from heat sources.&lt;br/&gt;</source>
        <translation>3. 温度和气压传感器应置于开阔处，远离热源。&lt;br/&gt;</translation>
    </message>
    <message>
        <source>&lt;br/&gt;If you are not sure of these items, please verify and do the system check.&lt;br/&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;br/&gt;如对以上各项没有把握，请先核实并进行系统检查。&lt;br/&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>ZEM Tracker Report</source>
        <translation>ZEM 跟踪仪报告</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>导出为 PDF</translation>
    </message>
    <message>
        <source>*.pdf</source>
        <translation>*.pdf</translation>
    </message>
    <message>
        <source>Some of the tracker&apos;s information could not be read. The report is incomplete: it shows &quot;%1&quot; in place of each value missing.</source>
        <translation>跟踪仪的部分信息无法读取。报告不完整：每个缺失的值处显示“%1”。</translation>
    </message>
    <message>
        <source>Device Type - could not be read&lt;br/&gt;</source>
        <translation>设备类型 - 无法读取&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Accessory - could not be read&lt;br/&gt;</source>
        <translation>附件 - 无法读取&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Firmware Version - could not be read</source>
        <translation>固件版本 - 无法读取</translation>
    </message>
    <message>
        <source>Air Temperature - could not be read</source>
        <translation>空气温度 - 无法读取</translation>
    </message>
    <message>
        <source>Air Pressure - could not be read</source>
        <translation>气压 - 无法读取</translation>
    </message>
    <message>
        <source>Air Humidity - could not be read</source>
        <translation>空气湿度 - 无法读取</translation>
    </message>
    <message>
        <source>could not be read</source>
        <translation>无法读取</translation>
    </message>
    <message>
        <source>The report could not be saved as &quot;%1&quot;: %2. An existing file of that name was left as it was.</source>
        <translation>无法将报告保存为“%1”：%2。同名的现有文件保持不变。</translation>
    </message>
</context>
<context>
    <name>reportpageClass</name>
    <message>
        <source>View Report</source>
        <translation>查看报告</translation>
    </message>
</context>
</TS>
