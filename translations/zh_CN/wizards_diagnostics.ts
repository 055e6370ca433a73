<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DataLoggingClass</name>
    <message>
        <source>@ Default 1Hz</source>
        <translation>@ 默认 1Hz</translation>
    </message>
    <message>
        <source>@ 1000Hz</source>
        <translation>@ 1000Hz</translation>
    </message>
    <message>
        <source>@ 100Hz</source>
        <translation>@ 100Hz</translation>
    </message>
    <message>
        <source>@ 10Hz</source>
        <translation>@ 10Hz</translation>
    </message>
    <message>
        <source>@ 1Hz</source>
        <translation>@ 1Hz</translation>
    </message>
    <message>
        <source>@ 0.1Hz</source>
        <translation>@ 0.1Hz</translation>
    </message>
    <message>
        <source>@ 0.01Hz</source>
        <translation>@ 0.01Hz</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Data Logging</source>
        <translation>数据记录</translation>
    </message>
    <message>
        <source>Raw data from firmware :</source>
        <translation>固件原始数据：</translation>
    </message>
    <message>
        <source>ADM Comp data(without QVC) :</source>
        <translation>ADM 补偿数据（不含 QVC）：</translation>
    </message>
    <message>
        <source>Log ADM thermal comp data separately</source>
        <translation>单独记录 ADM 温度补偿数据</translation>
    </message>
    <message>
        <source>During regular data collection</source>
        <translation>常规数据采集期间</translation>
    </message>
    <message>
        <source>Probe data</source>
        <translation>测头数据</translation>
    </message>
    <message>
        <source>REALTIME DATA</source>
        <translation>实时数据</translation>
    </message>
    <message>
        <source>Realtime data(instantaneous) :</source>
        <translation>实时数据（瞬时）：</translation>
    </message>
    <message>
        <source>Realtime averaged data </source>
        <translation>实时平均数据 </translation>
    </message>
    <message>
        <source># of points to collect  :</source>
        <translation>采集点数：</translation>
    </message>
    <message>
        <source>Avg period(in sec) :</source>
        <translation>平均周期（秒）：</translation>
    </message>
    <message>
        <source>Collected points</source>
        <translation>已采集点数</translation>
    </message>
    <message>
        <source>START</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>You cannot choose both realtime instantaneous and averaged data at the same time! Please select one.</source>
        <translation>不能同时选择实时瞬时数据和实时平均数据！请选择其一。</translation>
    </message>
    <message>
        <source>Enter sample period between 1 and 10.</source>
        <translation>请输入 1 到 10 之间的采样周期。</translation>
    </message>
    <message>
        <source>Enter number of points to collect.</source>
        <translation>请输入要采集的点数。</translation>
    </message>
    <message>
        <source>Cannot allocate memory: %1</source>
        <translation>无法分配内存：%1</translation>
    </message>
    <message>
        <source>%1 points</source>
        <translation>%1 个点</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>*.csv</source>
        <translation>*.csv</translation>
    </message>
    <message>
        <source>Switching the raw firmware data log</source>
        <translation>切换固件原始数据日志</translation>
    </message>
    <message>
        <source>Switching the ADM compensation data log</source>
        <translation>切换 ADM 补偿数据日志</translation>
    </message>
    <message>
        <source>Switching the real-time data log</source>
        <translation>切换实时数据日志</translation>
    </message>
    <message>
        <source>Switching the data collection log</source>
        <translation>切换数据采集日志</translation>
    </message>
    <message>
        <source>Switching the probe data log</source>
        <translation>切换测头数据日志</translation>
    </message>
</context>
<context>
    <name>DiagnosisWnd</name>
    <message>
        <source>Tracker</source>
        <translation>跟踪仪</translation>
    </message>
    <message>
        <source>General Info</source>
        <translation>常规信息</translation>
    </message>
    <message>
        <source>Spherical</source>
        <translation>球坐标</translation>
    </message>
    <message>
        <source>Cartesian</source>
        <translation>笛卡尔坐标</translation>
    </message>
    <message>
        <source>ADM IFM Diagnosis</source>
        <translation>ADM IFM 诊断</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Environmental</source>
        <translation>环境</translation>
    </message>
    <message>
        <source>Zirpa-R</source>
        <translation>Zirpa-R</translation>
    </message>
    <message>
        <source>Zirpa</source>
        <translation>Zirpa</translation>
    </message>
    <message>
        <source>ORQ</source>
        <translation>ORQ</translation>
    </message>
    <message>
        <source>Morvel</source>
        <translation>Morvel</translation>
    </message>
    <message>
        <source>Morvel2</source>
        <translation>Morvel2</translation>
    </message>
    <message>
        <source>True</source>
        <translation>是</translation>
    </message>
    <message>
        <source>False</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>空闲</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>定位</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>跟踪</translation>
    </message>
    <message>
        <source>TrackIdle</source>
        <translation>跟踪空闲</translation>
    </message>
    <message>
        <source>Index Search</source>
        <translation>索引搜索</translation>
    </message>
    <message>
        <source>Target Search</source>
        <translation>靶标搜索</translation>
    </message>
    <message>
        <source>Camera Search</source>
        <translation>相机搜索</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>OIdle</source>
        <translation>空闲</translation>
    </message>
    <message>
        <source>Time Stamp :</source>
        <translation>时间戳：</translation>
    </message>
    <message>
        <source>Operation Mode :</source>
        <translation>运行模式：</translation>
    </message>
    <message>
        <source>Distance Error :</source>
        <translation>距离错误：</translation>
    </message>
    <message>
        <source>Path Error :</source>
        <translation>光路错误：</translation>
    </message>
    <message>
        <source>Target Velocity: </source>
        <translation>靶标速度：</translation>
    </message>
    <message>
        <source>Distance (%1) :</source>
        <translation>距离 (%1)：</translation>
    </message>
    <message>
        <source>Azimuth (deg) :</source>
        <translation>方位角 (度)：</translation>
    </message>
    <message>
        <source>Elevation (deg) :</source>
        <translation>俯仰角 (度)：</translation>
    </message>
    <message>
        <source>X (%1):</source>
        <translation>X (%1)：</translation>
    </message>
    <message>
        <source>Y (%1):</source>
        <translation>Y (%1)：</translation>
    </message>
    <message>
        <source>Z (%1):</source>
        <translation>Z (%1)：</translation>
    </message>
    <message>
        <source>ADM Distance (%1) :</source>
        <translation>ADM 距离 (%1)：</translation>
    </message>
    <message>
        <source>ADM Intensity (V) :</source>
        <translation>ADM 光强 (V)：</translation>
    </message>
    <message>
        <source>Laser Intensity (V) :</source>
        <translation>激光光强 (V)：</translation>
    </message>
    <message>
        <source>True IFM :</source>
        <translation>IFM 有效：</translation>
    </message>
    <message>
        <source>ADM Temp1 (V) :</source>
        <translation>ADM 温度1 (V)：</translation>
    </message>
    <message>
        <source>ADM Temp2 (V) :</source>
        <translation>ADM 温度2 (V)：</translation>
    </message>
    <message>
        <source>Tube Intensity (V) :</source>
        <translation>激光管光强 (V)：</translation>
    </message>
    <message>
        <source>Tube Temperature (%1) :</source>
        <translation>激光管温度 (%1)：</translation>
    </message>
    <message>
        <source>Tube Temp (%1) :</source>
        <translation>激光管温度 (%1)：</translation>
    </message>
    <message>
        <source>LevelX :</source>
        <translation>水平X：</translation>
    </message>
    <message>
        <source>LevelY :</source>
        <translation>水平Y：</translation>
    </message>
    <message>
        <source>Air Temperature (%1) :</source>
        <translation>空气温度 (%1)：</translation>
    </message>
    <message>
        <source>Air Pressure (%1) :</source>
        <translation>气压 (%1)：</translation>
    </message>
    <message>
        <source>Air Humidity (%) :</source>
        <translation>空气湿度 (%)：</translation>
    </message>
    <message>
        <source>Mat Temperature (%1) :</source>
        <translation>材料温度 (%1)：</translation>
    </message>
    <message>
        <source>Body Temperature (%1) :</source>
        <translation>机身温度 (%1)：</translation>
    </message>
    <message>
        <source>Level X :</source>
        <translation>水平X：</translation>
    </message>
    <message>
        <source>Indicator :</source>
        <translation>指示：</translation>
    </message>
    <message>
        <source>Yaw (deg) :</source>
        <translation>偏航 (度)：</translation>
    </message>
    <message>
        <source>Roll (deg) :</source>
        <translation>横滚 (度)：</translation>
    </message>
    <message>
        <source>Pitch (deg) :</source>
        <translation>俯仰 (度)：</translation>
    </message>
    <message>
        <source>IRoll (deg) :</source>
        <translation>内横滚 (度)：</translation>
    </message>
    <message>
        <source>Centriod X :</source>
        <translation>质心X：</translation>
    </message>
    <message>
        <source>Centriod Y :</source>
        <translation>质心Y：</translation>
    </message>
    <message>
        <source>ORQ LevelX (deg) :</source>
        <translation>ORQ 水平X (度)：</translation>
    </message>
    <message>
        <source>ORQ LevelY (deg) :</source>
        <translation>ORQ 水平Y (度)：</translation>
    </message>
    <message>
        <source>ORQ AZ (deg) :</source>
        <translation>ORQ 方位角 (度)：</translation>
    </message>
    <message>
        <source>ORQ EL (deg) :</source>
        <translation>ORQ 俯仰角 (度)：</translation>
    </message>
    <message>
        <source>Probe Trigger :</source>
        <translation>测头触发：</translation>
    </message>
    <message>
        <source>Probe Stylus :</source>
        <translation>测头测针：</translation>
    </message>
    <message>
        <source>Diagnosis</source>
        <translation>诊断</translation>
    </message>
    <message>
        <source>Device List</source>
        <translation>设备列表</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Pause &lt; &gt; Resume</source>
        <translation>暂停 &lt; &gt; 继续</translation>
    </message>
    <message>
        <source>Reading the attached accessory</source>
        <translation>读取所连接的附件</translation>
    </message>
    <message>
        <source>No accessory values are shown.</source>
        <translation>不显示附件数值。</translation>
    </message>
</context>
<context>
    <name>DiagnosticsCapture</name>
    <message>
        <source>Starting the capture</source>
        <translation>启动采集</translation>
    </message>
    <message>
        <source>Triggering the capture&apos;s first sample</source>
        <translation>触发采集的第一个采样</translation>
    </message>
    <message>
        <source>Reading the number of captured points</source>
        <translation>读取已采集的点数</translation>
    </message>
    <message>
        <source>Stopping the capture</source>
        <translation>停止采集</translation>
    </message>
</context>
<context>
    <name>diagnosticDataIntro</name>
    <message>
        <source>ATC</source>
        <translation>ATC</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>请选择</translation>
    </message>
    <message>
        <source>Diagnostic data will be encrypted and saved. Users have to contact ZEM Support for decrypting.</source>
        <translation>诊断数据将加密保存。解密请联系 ZEM 技术支持。</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Diagnostic Data Collection. </source>
        <translation>诊断数据采集。</translation>
    </message>
    <message>
        <source>Enter the number of points(greater than 0) you wish to collect. </source>
        <translation>输入要采集的点数（大于 0）。</translation>
    </message>
    <message>
        <source>Choose the rate of data collection from the drop down box. </source>
        <translation>从下拉框中选择数据采集速率。</translation>
    </message>
    <message>
        <source>Input data</source>
        <translation>输入数据</translation>
    </message>
    <message>
        <source>Enter Number of Points to Measure</source>
        <translation>输入要测量的点数</translation>
    </message>
    <message>
        <source>Number of Points Required per Second</source>
        <translation>每秒所需点数</translation>
    </message>
    <message>
        <source>Start ATC Process</source>
        <translation>启动 ATC 过程</translation>
    </message>
    <message>
        <source>Reading the tracker type</source>
        <translation>读取跟踪仪类型</translation>
    </message>
    <message>
        <source>The rates above 333 points a second are not offered.</source>
        <translation>不提供高于每秒 333 点的速率。</translation>
    </message>
    <message>
        <source>Enter a number of points greater than 0.</source>
        <translation>请输入大于 0 的点数。</translation>
    </message>
    <message>
        <source>Choose the rate of data collection.</source>
        <translation>请选择数据采集速率。</translation>
    </message>
</context>
<context>
    <name>diagnosticDataMeasure</name>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Cannot allocate memory: %1</source>
        <translation>无法分配内存：%1</translation>
    </message>
    <message>
        <source>%1 points of %2 channels do not fit in one capture.</source>
        <translation>%1 个点的 %2 个通道超出一次采集的容量。</translation>
    </message>
    <message>
        <source>DiagnosticData (*.csv)</source>
        <translation>诊断数据 (*.csv)</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Encrypted diagnostic data is saved as %0. For decrypting the file, please contact ZEM Support.</source>
        <translation>加密的诊断数据已保存为 %0。解密该文件请联系 ZEM 技术支持。</translation>
    </message>
    <message>
        <source>Data Count</source>
        <translation>数据计数</translation>
    </message>
    <message>
        <source>%1 bytes for %2 points of %3 channels are not available.</source>
        <translation>%2 个点、%3 个通道所需的 %1 字节内存不可用。</translation>
    </message>
    <message>
        <source>Reading the attached accessory</source>
        <translation>读取所连接的附件</translation>
    </message>
    <message>
        <source>The accessory&apos;s columns are named for a probe.</source>
        <translation>附件的列按测头命名。</translation>
    </message>
</context>
<context>
    <name>diagnosticDataSelect</name>
    <message>
        <source>Timestamp</source>
        <translation>时间戳</translation>
    </message>
    <message>
        <source>Op Mode</source>
        <translation>运行模式</translation>
    </message>
    <message>
        <source>Base El</source>
        <translation>基座俯仰角</translation>
    </message>
    <message>
        <source>Base Az</source>
        <translation>基座方位角</translation>
    </message>
    <message>
        <source>Laser Dist</source>
        <translation>激光距离</translation>
    </message>
    <message>
        <source>BasePhotoXInt</source>
        <translation>基座光电X光强</translation>
    </message>
    <message>
        <source>BasePhototXDist</source>
        <translation>基座光电X位移</translation>
    </message>
    <message>
        <source>BasePhotoYInt</source>
        <translation>基座光电Y光强</translation>
    </message>
    <message>
        <source>BasePhotoYDist</source>
        <translation>基座光电Y位移</translation>
    </message>
    <message>
        <source>BaseTiltX</source>
        <translation>基座倾斜X</translation>
    </message>
    <message>
        <source>BaseTiltY</source>
        <translation>基座倾斜Y</translation>
    </message>
    <message>
        <source>Dist Error</source>
        <translation>距离错误</translation>
    </message>
    <message>
        <source>Path Error</source>
        <translation>光路错误</translation>
    </message>
    <message>
        <source>Current X</source>
        <translation>当前X</translation>
    </message>
    <message>
        <source>Current Y</source>
        <translation>当前Y</translation>
    </message>
    <message>
        <source>Current Z</source>
        <translation>当前Z</translation>
    </message>
    <message>
        <source>Air Temp</source>
        <translation>空气温度</translation>
    </message>
    <message>
        <source>Air Pressure</source>
        <translation>气压</translation>
    </message>
    <message>
        <source>Mat Temp1</source>
        <translation>材料温度1</translation>
    </message>
    <message>
        <source>Mat Temp2</source>
        <translation>材料温度2</translation>
    </message>
    <message>
        <source>Mat Temp3</source>
        <translation>材料温度3</translation>
    </message>
    <message>
        <source>ADM Intensity</source>
        <translation>ADM 光强</translation>
    </message>
    <message>
        <source>ADM Dist</source>
        <translation>ADM 距离</translation>
    </message>
    <message>
        <source>ADM Temp1</source>
        <translation>ADM 温度1</translation>
    </message>
    <message>
        <source>ADM Temp2</source>
        <translation>ADM 温度2</translation>
    </message>
    <message>
        <source>Tube Intensity</source>
        <translation>激光管光强</translation>
    </message>
    <message>
        <source>Tube Temp</source>
        <translation>激光管温度</translation>
    </message>
    <message>
        <source>Target Veclocity</source>
        <translation>靶标速度</translation>
    </message>
    <message>
        <source>ZP3 Pitch</source>
        <translation>ZP3 俯仰</translation>
    </message>
    <message>
        <source>ZP3 Yaw</source>
        <translation>ZP3 偏航</translation>
    </message>
    <message>
        <source>ZP3 Roll</source>
        <translation>ZP3 横滚</translation>
    </message>
    <message>
        <source>ZP3 Enc Roll</source>
        <translation>ZP3 编码器横滚</translation>
    </message>
    <message>
        <source>ZP3 Enc Yaw</source>
        <translation>ZP3 编码器偏航</translation>
    </message>
    <message>
        <source>ZP3 Tip X</source>
        <translation>ZP3 测尖X</translation>
    </message>
    <message>
        <source>ZP3 Tip Y</source>
        <translation>ZP3 测尖Y</translation>
    </message>
    <message>
        <source>ZP3 Tip Z</source>
        <translation>ZP3 测尖Z</translation>
    </message>
    <message>
        <source>Tg Pitch</source>
        <translation>靶标俯仰</translation>
    </message>
    <message>
        <source>Tg Yaw</source>
        <translation>靶标偏航</translation>
    </message>
    <message>
        <source>Tg Roll</source>
        <translation>靶标横滚</translation>
    </message>
    <message>
        <source>Tg El</source>
        <translation>靶标俯仰角</translation>
    </message>
    <message>
        <source>Tg Az</source>
        <translation>靶标方位角</translation>
    </message>
    <message>
        <source>Tg Tilt X</source>
        <translation>靶标倾斜X</translation>
    </message>
    <message>
        <source>Tg Tilt Y</source>
        <translation>靶标倾斜Y</translation>
    </message>
    <message>
        <source>Select parameters for data collection</source>
        <translation>选择要采集的参数</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Unselect All</source>
        <translation>全部取消</translation>
    </message>
    <message>
        <source>Choose from the options(Disabled)</source>
        <translation>从选项中选择（禁用）</translation>
    </message>
    <message>
        <source>Reading the attached accessory</source>
        <translation>读取所连接的附件</translation>
    </message>
    <message>
        <source>Its channels are asked for all the same; their boxes are left as they are.</source>
        <translation>仍采集其全部通道；其复选框保持原样。</translation>
    </message>
</context>
<context>
    <name>diagnosticDataWzd</name>
    <message>
        <source>Diagnostic Data Collection Wizard</source>
        <translation>诊断数据采集向导</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; 上一步</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>下一步 &gt;</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>dynamicDataCapt</name>
    <message>
        <source>Timestamp</source>
        <translation>时间戳</translation>
    </message>
    <message>
        <source>Op Mode</source>
        <translation>运行模式</translation>
    </message>
    <message>
        <source>Base Az</source>
        <translation>基座方位角</translation>
    </message>
    <message>
        <source>Base El</source>
        <translation>基座俯仰角</translation>
    </message>
    <message>
        <source>Laser Dist</source>
        <translation>激光距离</translation>
    </message>
    <message>
        <source>BasePhotoXInt</source>
        <translation>基座光电X光强</translation>
    </message>
    <message>
        <source>BasePhototXDist</source>
        <translation>基座光电X位移</translation>
    </message>
    <message>
        <source>BasePhotoYInt</source>
        <translation>基座光电Y光强</translation>
    </message>
    <message>
        <source>BasePhotoYDist</source>
        <translation>基座光电Y位移</translation>
    </message>
    <message>
        <source>BaseTiltX</source>
        <translation>基座倾斜X</translation>
    </message>
    <message>
        <source>BaseTiltY</source>
        <translation>基座倾斜Y</translation>
    </message>
    <message>
        <source>Air Temp</source>
        <translation>空气温度</translation>
    </message>
    <message>
        <source>Air Pressure</source>
        <translation>气压</translation>
    </message>
    <message>
        <source>Mat Temp1</source>
        <translation>材料温度1</translation>
    </message>
    <message>
        <source>ADM Dist</source>
        <translation>ADM 距离</translation>
    </message>
    <message>
        <source>ADM Intensity</source>
        <translation>ADM 光强</translation>
    </message>
    <message>
        <source>ADM Temp1</source>
        <translation>ADM 温度1</translation>
    </message>
    <message>
        <source>ADM Temp2</source>
        <translation>ADM 温度2</translation>
    </message>
    <message>
        <source>Tube Intensity</source>
        <translation>激光管光强</translation>
    </message>
    <message>
        <source>Air Humidity</source>
        <translation>空气湿度</translation>
    </message>
    <message>
        <source>Choose Rate</source>
        <translation>选择采样率</translation>
    </message>
    <message>
        <source>Data capture parameter dialog</source>
        <translation>数据采集参数对话框</translation>
    </message>
    <message>
        <source>Select parameters for data collection</source>
        <translation>选择要采集的参数</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Unselect All</source>
        <translation>全部取消</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Points:</source>
        <translation>点数：</translation>
    </message>
    <message>
        <source>Rate:</source>
        <translation>采样率：</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Please check input point number is correct.</source>
        <translation>请检查输入的点数是否正确。</translation>
    </message>
    <message>
        <source>Please check the parameter number /or rate input is correct.</source>
        <translation>请检查参数数量和/或采样率输入是否正确。</translation>
    </message>
    <message>
        <source>The memory allocation failed.</source>
        <translation>内存分配失败。</translation>
    </message>
    <message>
        <source>Lunvexa Data Log
</source>
        <translation>Lunvexa 数据记录
</translation>
    </message>
    <message>
        <source>Tracker S/N: %1
</source>
        <translation>跟踪仪序列号：%1
</translation>
    </message>
    <message>
        <source>PacketSize: %1, Record: %2
</source>
        <translation>数据包大小：%1，记录：%2
</translation>
    </message>
    <message>
        <source>Created: %1

</source>
        <translation>创建时间：%1

</translation>
    </message>
    <message>
        <source>Duration: %1s, Period: %2ms, DataSet: %3
</source>
        <translation>时长：%1s，周期：%2ms，数据集：%3
</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>*.txt</source>
        <translation>*.txt</translation>
    </message>
    <message>
        <source>Switching the diagnostic output on</source>
        <translation>打开诊断输出</translation>
    </message>
    <message>
        <source>Reading the tracker&apos;s serial number</source>
        <translation>读取跟踪仪序列号</translation>
    </message>
    <message>
        <source>The file is named and headed with serial number %1.</source>
        <translation>文件以序列号 %1 命名并写入文件头。</translation>
    </message>
</context>
<context>
    <name>dynamicDataDlg</name>
    <message>
        <source>Tracking Sensor</source>
        <translation>跟踪传感器</translation>
    </message>
    <message>
        <source>environment Sensor</source>
        <translation>环境传感器</translation>
    </message>
    <message>
        <source>Shaft Data</source>
        <translation>轴系数据</translation>
    </message>
    <message>
        <source>Level Sensor</source>
        <translation>水平传感器</translation>
    </message>
    <message>
        <source>X-Intensity(bit):</source>
        <translation>X 光强(bit)：</translation>
    </message>
    <message>
        <source>X-Distance(bit):</source>
        <translation>X 位移(bit)：</translation>
    </message>
    <message>
        <source>Y-Intensity(bit):</source>
        <translation>Y 光强(bit)：</translation>
    </message>
    <message>
        <source>Y-Distance(bit):</source>
        <translation>Y 位移(bit)：</translation>
    </message>
    <message>
        <source>ADM Intensity(v):</source>
        <translation>ADM 光强(v)：</translation>
    </message>
    <message>
        <source>Tube Intensity(v):</source>
        <translation>激光管光强(v)：</translation>
    </message>
    <message>
        <source>ADM Temp(c):</source>
        <translation>ADM 温度(c)：</translation>
    </message>
    <message>
        <source>Shaft Temp(c):</source>
        <translation>轴温度(c)：</translation>
    </message>
    <message>
        <source>Tube Temp(c):</source>
        <translation>激光管温度(c)：</translation>
    </message>
    <message>
        <source>ADM Distance(mm):</source>
        <translation>ADM 距离(mm)：</translation>
    </message>
    <message>
        <source>Air Temp(c):</source>
        <translation>空气温度(c)：</translation>
    </message>
    <message>
        <source>Material Temp(c):</source>
        <translation>材料温度(c)：</translation>
    </message>
    <message>
        <source>Pressure(mmHg):</source>
        <translation>气压(mmHg)：</translation>
    </message>
    <message>
        <source>Humidity(%):</source>
        <translation>湿度(%)：</translation>
    </message>
    <message>
        <source>X Level(bit):</source>
        <translation>X 水平(bit)：</translation>
    </message>
    <message>
        <source>Y Level(bit):</source>
        <translation>Y 水平(bit)：</translation>
    </message>
    <message>
        <source>Capture Data</source>
        <translation>采集数据</translation>
    </message>
    <message>
        <source>Dynamic Data</source>
        <translation>动态数据</translation>
    </message>
    <message>
        <source>Switching the diagnostic output on</source>
        <translation>打开诊断输出</translation>
    </message>
    <message>
        <source>Reading the diagnostic record</source>
        <translation>读取诊断记录</translation>
    </message>
    <message>
        <source>The values shown are the last ones read.</source>
        <translation>显示的数值为最后一次读取的数值。</translation>
    </message>
    <message>
        <source>Switching the diagnostic output off</source>
        <translation>关闭诊断输出</translation>
    </message>
</context>
<context>
    <name>realtimedatadlg</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>AZDiff:	%1
</source>
        <translation>方位角差值：	%1
</translation>
    </message>
    <message>
        <source>ELDiff:	%1
</source>
        <translation>俯仰角差值：	%1
</translation>
    </message>
    <message>
        <source>AZR1Cos:	%1
</source>
        <translation>方位角读头1余弦：	%1
</translation>
    </message>
    <message>
        <source>AZR1Sin:	%1
</source>
        <translation>方位角读头1正弦：	%1
</translation>
    </message>
    <message>
        <source>AZR2Cos:	%1
</source>
        <translation>方位角读头2余弦：	%1
</translation>
    </message>
    <message>
        <source>AZR2Sin:	%1
</source>
        <translation>方位角读头2正弦：	%1
</translation>
    </message>
    <message>
        <source>ELR1Cos:	%1
</source>
        <translation>俯仰角读头1余弦：	%1
</translation>
    </message>
    <message>
        <source>ELR1Sin:	%1
</source>
        <translation>俯仰角读头1正弦：	%1
</translation>
    </message>
    <message>
        <source>ELR2Cos:	%1
</source>
        <translation>俯仰角读头2余弦：	%1
</translation>
    </message>
    <message>
        <source>ELR2Sin:	%1
</source>
        <translation>俯仰角读头2正弦：	%1
</translation>
    </message>
    <message>
        <source>BasePhotoX:	%1
</source>
        <translation>基座光电X：	%1
</translation>
    </message>
    <message>
        <source>BasePhotoY:	%1
</source>
        <translation>基座光电Y：	%1
</translation>
    </message>
    <message>
        <source>CurPosX:	%1
</source>
        <translation>当前位置X：	%1
</translation>
    </message>
    <message>
        <source>CurPosY:	%1
</source>
        <translation>当前位置Y：	%1
</translation>
    </message>
    <message>
        <source>HeartBeat:	%1
</source>
        <translation>心跳：	%1
</translation>
    </message>
    <message>
        <source>Mode:	%1
</source>
        <translation>模式：	%1
</translation>
    </message>
    <message>
        <source>Realtime Data</source>
        <translation>实时数据</translation>
    </message>
    <message>
        <source>Reading the diagnostic record</source>
        <translation>读取诊断记录</translation>
    </message>
    <message>
        <source>Switching the diagnostic output on</source>
        <translation>打开诊断输出</translation>
    </message>
    <message>
        <source>Switching the diagnostic output off</source>
        <translation>关闭诊断输出</translation>
    </message>
</context>
</TS>
