<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>datacollection::IntroPage</name>
    <message>
        <source>Input data</source>
        <translation>输入数据</translation>
    </message>
</context>
<context>
    <name>datacollection::MeasurementPage</name>
    <message>
        <source>the buffer would be larger than 4 GB</source>
        <translation>缓冲区将超过 4 GB</translation>
    </message>
    <message>
        <source>Cannot  allocate memory: %1, Please enter less number of points</source>
        <translation>无法分配内存：%1，请输入较少的点数</translation>
    </message>
    <message>
        <source>Ending the measurement</source>
        <translation>结束测量</translation>
    </message>
    <message>
        <source>Nothing was saved and the data are kept: press Save to try again.</source>
        <translation>未保存任何内容，数据仍保留：请按“保存”重试。</translation>
    </message>
    <message>
        <source>Reading the count of captured samples</source>
        <translation>读取已采集的样本数</translation>
    </message>
    <message>
        <source>The samples counted so far are kept; the count goes on when the tracker answers again.</source>
        <translation>已计数的样本仍保留；跟踪仪再次应答后继续计数。</translation>
    </message>
    <message>
        <source>Stopping the capture</source>
        <translation>停止数据采集</translation>
    </message>
    <message>
        <source>The tracker may go on capturing until the next measurement.</source>
        <translation>在下一次测量之前，跟踪仪可能仍在继续采集。</translation>
    </message>
    <message>
        <source>Reading the tracker&apos;s live data</source>
        <translation>读取跟踪仪的实时数据</translation>
    </message>
    <message>
        <source>The readings shown are the last ones read, and no point is taken by itself until the tracker answers again.</source>
        <translation>显示的是最后读取的数值；在跟踪仪再次应答之前，不会自动采集点。</translation>
    </message>
</context>
<context>
    <name>datacollection::RestingTargetPage</name>
    <message>
        <source>Data Count</source>
        <translation>数据计数</translation>
    </message>
</context>
<context>
    <name>datacollection::dynamicIntro</name>
    <message>
        <source>Dynamic Data Collection. </source>
        <translation>动态数据采集。</translation>
    </message>
    <message>
        <source>Enter total number of points to be collected.</source>
        <translation>输入要采集的总点数。</translation>
    </message>
    <message>
        <source>Enter the number of points to be collected per second, maximum value is 1000.</source>
        <translation>输入每秒采集的点数，最大值为 1000。</translation>
    </message>
    <message>
        <source>Enter Number of Points </source>
        <translation>输入点数 </translation>
    </message>
    <message>
        <source>Sampling Frequency (Points per second)  </source>
        <translation>采样频率（每秒点数）  </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
</context>
<context>
    <name>datacollection::dynamicMeasure</name>
    <message>
        <source>Data Count</source>
        <translation>数据计数</translation>
    </message>
    <message>
        <source>Please make sure the frequency is greater than 0 and less than 1001</source>
        <translation>请确保频率大于 0 且小于 1001</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Dynamic_Data (*.csv)</source>
        <translation>动态数据 (*.csv)</translation>
    </message>
    <message>
        <source>Starting the capture</source>
        <translation>开始数据采集</translation>
    </message>
    <message>
        <source>Press Start to try again.</source>
        <translation>请按“开始”重试。</translation>
    </message>
    <message>
        <source>Starting the stream of samples</source>
        <translation>开始连续采样</translation>
    </message>
</context>
<context>
    <name>datacollection::dynamicWzd</name>
    <message>
        <source>Dynamic Data Collection Wizard</source>
        <translation>动态数据采集向导</translation>
    </message>
</context>
<context>
    <name>datacollection::sigmaIntro</name>
    <message>
        <source>Sigma Measurement is for Static Data Collection.</source>
        <translation>Sigma 测量用于静态数据采集。</translation>
    </message>
    <message>
        <source>Enter the Sigma Band value in the range 1 to 5.</source>
        <translation>输入 Sigma 带宽值，范围为 1 到 5。</translation>
    </message>
    <message>
        <source>Enter the average time for each measurement in seconds. Valid range is 1 to 10 seconds. </source>
        <translation>输入每次测量的平均时间（秒）。有效范围为 1 到 10 秒。</translation>
    </message>
    <message>
        <source>Sigma Band</source>
        <translation>Sigma 带宽</translation>
    </message>
    <message>
        <source>Average Period (s)</source>
        <translation>平均周期 (s)</translation>
    </message>
    <message>
        <source>The input value should be between 1 to 10 second.</source>
        <translation>输入值应在 1 到 10 秒之间。</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
    </message>
</context>
<context>
    <name>datacollection::sigmaMeasure</name>
    <message>
        <source>Sigma Error</source>
        <translation>Sigma 误差</translation>
    </message>
    <message>
        <source>Average Error</source>
        <translation>平均误差</translation>
    </message>
    <message>
        <source>Maximum Error</source>
        <translation>最大误差</translation>
    </message>
    <message>
        <source>RMS Error</source>
        <translation>均方根误差</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
    </message>
    <message>
        <source>Average Error(%1)</source>
        <translation>平均误差(%1)</translation>
    </message>
    <message>
        <source>Maximum Error(%1)</source>
        <translation>最大误差(%1)</translation>
    </message>
    <message>
        <source>RMS Error(%1)</source>
        <translation>均方根误差(%1)</translation>
    </message>
    <message>
        <source>No Sigma Measurement Data Collected.</source>
        <translation>未采集到 Sigma 测量数据。</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Press Trigger to take the first point. After it, a point is also taken each time the target comes to rest after a move.</source>
        <translation>按“触发”采集第一个点。此后，每当靶标移动后静止下来，也会自动采集一个点。</translation>
    </message>
    <message>
        <source>Reading the sigma result</source>
        <translation>读取 Sigma 结果</translation>
    </message>
    <message>
        <source>The results arrive when the tracker answers again.</source>
        <translation>跟踪仪再次应答后，结果会陆续到达。</translation>
    </message>
</context>
<context>
    <name>datacollection::sigmaWzd</name>
    <message>
        <source>Sigma Measurement Wizard</source>
        <translation>Sigma 测量向导</translation>
    </message>
</context>
<context>
    <name>datacollection::staticIntro</name>
    <message>
        <source>Static Data Collection.</source>
        <translation>静态数据采集。</translation>
    </message>
    <message>
        <source>Enter number of points you wish to collect and average period of data collection(both numbers should be greater than 0). </source>
        <translation>输入要采集的点数和数据采集的平均周期（两个数值都应大于 0）。</translation>
    </message>
    <message>
        <source>Click &apos;Next&apos; if you choose to keep default values. </source>
        <translation>如保留默认值，请点击“下一步”。</translation>
    </message>
    <message>
        <source>Sample Points</source>
        <translation>采样点数</translation>
    </message>
    <message>
        <source>Average Period (s)</source>
        <translation>平均周期 (s)</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
    </message>
</context>
<context>
    <name>datacollection::staticMeasure</name>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
    </message>
    <message>
        <source>Static data collection complete</source>
        <translation>静态数据采集完成</translation>
    </message>
    <message>
        <source>No Static Measurement Data Collected.</source>
        <translation>未采集到静态测量数据。</translation>
    </message>
    <message>
        <source>Reading the target&apos;s model</source>
        <translation>读取靶标型号</translation>
    </message>
    <message>
        <source>The points are taken without the columns of a sensor target.</source>
        <translation>采集的点将不含传感器靶标的数据列。</translation>
    </message>
</context>
<context>
    <name>datacollection::staticWzd</name>
    <message>
        <source>Static Measurement Wizard</source>
        <translation>静态测量向导</translation>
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
    <name>datacollection::ttlIntro</name>
    <message>
        <source>TTL Measurement Introduction</source>
        <translation>TTL 测量简介</translation>
    </message>
    <message>
        <source>TTL Data Collection. </source>
        <translation>TTL 数据采集。</translation>
    </message>
    <message>
        <source>Enter the number of points you wish to collect(greater than 0). </source>
        <translation>输入要采集的点数（大于 0）。</translation>
    </message>
    <message>
        <source>Make sure the TTL signal generator output is connected to the Trigger outlet port of the Tracker/Tessoltrak controller.</source>
        <translation>请确保 TTL 信号发生器的输出已连接到跟踪仪/Tessoltrak 控制器的触发输出端口。</translation>
    </message>
    <message>
        <source>Enter Number of Points to Measure</source>
        <translation>输入要测量的点数</translation>
    </message>
    <message>
        <source>Enter the number of points to measure, a whole number greater than 0.</source>
        <translation>请输入要测量的点数，须为大于 0 的整数。</translation>
    </message>
</context>
<context>
    <name>datacollection::ttlMeasure</name>
    <message>
        <source>TTL Data Measurement</source>
        <translation>TTL 数据测量</translation>
    </message>
    <message>
        <source>Trigger Count</source>
        <translation>触发计数</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>No TTL Measurement Data Collected.</source>
        <translation>未采集到 TTL 测量数据。</translation>
    </message>
    <message>
        <source>Starting the count of pulses</source>
        <translation>开始脉冲计数</translation>
    </message>
    <message>
        <source>Press Start to try again.</source>
        <translation>请按“开始”重试。</translation>
    </message>
    <message>
        <source>Switching the trigger input off</source>
        <translation>关闭触发输入</translation>
    </message>
    <message>
        <source>The controller may go on taking a sample for each pulse.</source>
        <translation>控制器可能仍会为每个脉冲采集一个样本。</translation>
    </message>
</context>
<context>
    <name>datacollection::ttlWzd</name>
    <message>
        <source>TTL Data Collection Wizard</source>
        <translation>TTL 数据采集向导</translation>
    </message>
</context>
</TS>
