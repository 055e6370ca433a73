<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PIDTuningDlg</name>
    <message>
        <source>PID Auto-Tuning</source>
        <translation>PID 自动整定</translation>
    </message>
    <message>
        <source>Tuning Options</source>
        <translation>整定选项</translation>
    </message>
    <message>
        <source>Servo</source>
        <translation>伺服</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>跟踪</translation>
    </message>
    <message>
        <source>Azimuth</source>
        <translation>方位角</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>俯仰角</translation>
    </message>
    <message>
        <source>Set my overshoot limit to:</source>
        <translation>将超调上限设为：</translation>
    </message>
    <message>
        <source>20 Percent</source>
        <translation>百分之二十</translation>
    </message>
    <message>
        <source>30 Percent</source>
        <translation>百分之三十</translation>
    </message>
    <message>
        <source>40 Percent</source>
        <translation>百分之四十</translation>
    </message>
    <message>
        <source>Initial Values </source>
        <translation>初始值 </translation>
    </message>
    <message>
        <source>Tracker Mode</source>
        <translation>跟踪仪模式</translation>
    </message>
    <message>
        <source>Tuning Status</source>
        <translation>整定状态</translation>
    </message>
    <message>
        <source>Click start to begin PID tuning of the option chosen.</source>
        <translation>单击“开始”对所选项进行 PID 整定。</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>绘图</translation>
    </message>
    <message>
        <source>Update the configuration file</source>
        <translation>更新配置文件</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Save any changes made and exit</source>
        <translation>保存所做更改并退出</translation>
    </message>
    <message>
        <source>Save and Exit</source>
        <translation>保存并退出</translation>
    </message>
    <message>
        <source>Check to view the PID response curve</source>
        <translation>勾选以查看 PID 响应曲线</translation>
    </message>
    <message>
        <source>More &gt;&gt;</source>
        <translation>更多 &gt;&gt;</translation>
    </message>
</context>
<context>
    <name>PID_tuning</name>
    <message>
        <source>PID Response Curve</source>
        <translation>PID 响应曲线</translation>
    </message>
    <message>
        <source>Duration----&gt;</source>
        <translation>时长----&gt;</translation>
    </message>
    <message>
        <source>Response----&gt;</source>
        <translation>响应----&gt;</translation>
    </message>
    <message>
        <source>Servo Azimuth</source>
        <translation>伺服方位角</translation>
    </message>
    <message>
        <source>Servo Elevation</source>
        <translation>伺服俯仰角</translation>
    </message>
    <message>
        <source>Track Azimuth</source>
        <translation>跟踪方位角</translation>
    </message>
    <message>
        <source>Track Elevation</source>
        <translation>跟踪俯仰角</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Click Stop to end tuning and not update the configuration.</source>
        <translation>单击“停止”结束整定且不更新配置。</translation>
    </message>
    <message>
        <source>Click start to begin PID tuning of the option chosen.</source>
        <translation>单击“开始”对所选项进行 PID 整定。</translation>
    </message>
    <message>
        <source>STOPPED
</source>
        <translation>已停止
</translation>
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
        <translation>目标搜索</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>No step response was captured. Tuning stopped.
</source>
        <translation>未采集到阶跃响应。整定已停止。
</translation>
    </message>
    <message>
        <source>Tuning Done
</source>
        <translation>整定完成
</translation>
    </message>
    <message>
        <source>Tuning in progress... Wait!</source>
        <translation>正在整定……请稍候！</translation>
    </message>
    <message>
        <source>No parameter value can be zero</source>
        <translation>参数值不能为零</translation>
    </message>
    <message>
        <source>Do you want to update the parameters?</source>
        <translation>是否更新参数？</translation>
    </message>
    <message>
        <source>PID Tuning done at: </source>
        <translation>PID 整定完成时间：</translation>
    </message>
    <message>
        <source>Tuning type: </source>
        <translation>整定类型：</translation>
    </message>
    <message>
        <source>Initial values</source>
        <translation>初始值</translation>
    </message>
    <message>
        <source>Ending values</source>
        <translation>最终值</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>Less &lt;&lt;</source>
        <translation>收起 &lt;&lt;</translation>
    </message>
    <message>
        <source>More &gt;&gt;</source>
        <translation>更多 &gt;&gt;</translation>
    </message>
    <message>
        <source>Uncheck to minimize the view</source>
        <translation>取消勾选以缩小视图</translation>
    </message>
    <message>
        <source>Check to view the PID response curve</source>
        <translation>勾选以查看 PID 响应曲线</translation>
    </message>
    <message>
        <source>Reading the initial values of %1</source>
        <translation>读取%1的初始值</translation>
    </message>
    <message>
        <source>could not be read</source>
        <translation>无法读取</translation>
    </message>
    <message>
        <source>Switching the drive power on</source>
        <translation>打开驱动电源</translation>
    </message>
    <message>
        <source>Switching the tracker to Position mode</source>
        <translation>将跟踪仪切换到定位模式</translation>
    </message>
    <message>
        <source>Switching the tracker to Track mode</source>
        <translation>将跟踪仪切换到跟踪模式</translation>
    </message>
    <message>
        <source>Tuning stopped; the initial values are back on the tracker.</source>
        <translation>整定已停止；跟踪仪已恢复初始值。</translation>
    </message>
    <message>
        <source>Reading the gains of %1</source>
        <translation>读取%1的增益</translation>
    </message>
    <message>
        <source>Arming the step</source>
        <translation>设置阶跃</translation>
    </message>
    <message>
        <source>Starting the capture of the step response</source>
        <translation>开始采集阶跃响应</translation>
    </message>
    <message>
        <source>Reading the tracker mode</source>
        <translation>读取跟踪仪模式</translation>
    </message>
    <message>
        <source>Triggering the step</source>
        <translation>触发阶跃</translation>
    </message>
    <message>
        <source>Stopping the capture</source>
        <translation>停止采集</translation>
    </message>
    <message>
        <source>Reading the captured step response</source>
        <translation>读取采集到的阶跃响应</translation>
    </message>
    <message>
        <source>The loop never reached the target of the step.</source>
        <translation>回路始终未到达阶跃目标。</translation>
    </message>
    <message>
        <source>The response never settled on the target of the step.</source>
        <translation>响应始终未稳定在阶跃目标上。</translation>
    </message>
    <message>
        <source>The captured step response is too short to judge.</source>
        <translation>采集到的阶跃响应太短，无法判断。</translation>
    </message>
    <message>
        <source>Uploading the PRM file</source>
        <translation>上传 PRM 文件</translation>
    </message>
    <message>
        <source>Writing the gains of %1</source>
        <translation>写入%1的增益</translation>
    </message>
    <message>
        <source>Reading the tracker type</source>
        <translation>读取跟踪仪类型</translation>
    </message>
</context>
<context>
    <name>PidCaliUi</name>
    <message>
        <source>Mode :</source>
        <translation>模式：</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>轴</translation>
    </message>
    <message>
        <source>AZ</source>
        <translation>方位</translation>
    </message>
    <message>
        <source>EL</source>
        <translation>俯仰</translation>
    </message>
    <message>
        <source> Values</source>
        <translation> 数值</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>范围</translation>
    </message>
    <message>
        <source>Proportional</source>
        <translation>比例</translation>
    </message>
    <message>
        <source>Integral</source>
        <translation>积分</translation>
    </message>
    <message>
        <source>Derivative</source>
        <translation>微分</translation>
    </message>
    <message>
        <source>Windup</source>
        <translation>积分饱和限</translation>
    </message>
    <message>
        <source>Damping</source>
        <translation>阻尼</translation>
    </message>
    <message>
        <source>Tachometer Gain</source>
        <translation>测速增益</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Draw Resp</source>
        <translation>绘制响应</translation>
    </message>
    <message>
        <source>Preload</source>
        <translation>预载</translation>
    </message>
    <message>
        <source>-10</source>
        <translation>-10</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>更改</translation>
    </message>
    <message>
        <source>Power Enabled</source>
        <translation>电源已启用</translation>
    </message>
    <message>
        <source>PID Calibration</source>
        <translation>PID 校准</translation>
    </message>
</context>
<context>
    <name>TempCompStart</name>
    <message>
        <source>Start Data Collection</source>
        <translation>开始数据采集</translation>
    </message>
    <message>
        <source>ZEM Error!</source>
        <translation>ZEM 错误！</translation>
    </message>
    <message>
        <source>This Procedure is not Supported! Check .prm File Settings!</source>
        <translation>不支持此操作！请检查 .prm 文件设置！</translation>
    </message>
    <message>
        <source>ZEM WARNING!</source>
        <translation>ZEM 警告！</translation>
    </message>
    <message>
        <source>ADM distance is larger than 1 meter!</source>
        <translation>ADM 距离大于 1 米！</translation>
    </message>
    <message>
        <source>EL is out of range!</source>
        <translation>俯仰角超出范围！</translation>
    </message>
    <message>
        <source>Stop Data Collection</source>
        <translation>停止数据采集</translation>
    </message>
    <message>
        <source>Save ATC Data</source>
        <translation>保存 ATC 数据</translation>
    </message>
    <message>
        <source>ATC Data (*.csv)</source>
        <translation>ATC 数据 (*.csv)</translation>
    </message>
    <message>
        <source>The data are encrypted and saved in %1 at the default application&apos;s folder. For decrypting the file please contact to the ZEM application engineer.</source>
        <translation>数据已加密并保存在程序默认文件夹中的 %1。如需解密该文件，请联系 ZEM 应用工程师。</translation>
    </message>
    <message>
        <source>The data are encrypted and saved in %1. For decrypting the file please contact to the ZEM application engineer.</source>
        <translation>数据已加密并保存在 %1。如需解密该文件，请联系 ZEM 应用工程师。</translation>
    </message>
    <message>
        <source>The air temperature readings are not valid.</source>
        <translation>空气温度读数无效。</translation>
    </message>
    <message>
        <source>Too few samples were collected.</source>
        <translation>采集的样本太少。</translation>
    </message>
    <message>
        <source>The ADM temperature did not change during the collection.</source>
        <translation>采集期间 ADM 温度没有变化。</translation>
    </message>
    <message>
        <source>The samples do not determine the compensation.</source>
        <translation>这些样本无法确定补偿。</translation>
    </message>
    <message>
        <source>No ATC results: %1</source>
        <translation>没有 ATC 结果：%1</translation>
    </message>
    <message>
        <source>Unable to update ATC Parameters!</source>
        <translation>无法更新 ATC 参数！</translation>
    </message>
    <message>
        <source>The ATC Parameters could not be uploaded to the PRM file! Error : %1</source>
        <translation>无法将 ATC 参数上传到 PRM 文件！错误：%1</translation>
    </message>
    <message>
        <source>Updating ATC Parameters in the PRM file was successful!</source>
        <translation>已成功更新 PRM 文件中的 ATC 参数！</translation>
    </message>
    <message>
        <source>Reading the SMR&apos;s position</source>
        <translation>读取 SMR 位置</translation>
    </message>
    <message>
        <source>Triggering the first sample</source>
        <translation>触发第一个采样</translation>
    </message>
    <message>
        <source>Reading the number of samples</source>
        <translation>读取采样数</translation>
    </message>
    <message>
        <source>The ATC data could not be written to %1: %2. Choose another file for them.</source>
        <translation>无法将 ATC 数据写入 %1：%2。请为其选择另一个文件。</translation>
    </message>
</context>
<context>
    <name>TemperatureComp</name>
    <message>
        <source>ADM Temperature Compensation</source>
        <translation>ADM 温度补偿</translation>
    </message>
    <message>
        <source>Starting from Bird Bath drag the Target and place it between [500,1000] mm, EL [-1,+1] </source>
        <translation>从鸟巢开始拖动靶球，将其放置在 [500,1000] mm、俯仰角 [-1,+1] 之间 </translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>3 Hours</source>
        <translation>3 小时</translation>
    </message>
    <message>
        <source>2 Hours</source>
        <translation>2 小时</translation>
    </message>
    <message>
        <source>1 Hour</source>
        <translation>1 小时</translation>
    </message>
    <message>
        <source>Averaging</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>1 Second</source>
        <translation>1 秒</translation>
    </message>
    <message>
        <source>2 Seconds</source>
        <translation>2 秒</translation>
    </message>
    <message>
        <source>&amp;Start Data Collction</source>
        <translation>开始数据采集(&amp;S)</translation>
    </message>
    <message>
        <source>Show Results</source>
        <translation>显示结果</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>ATC Results </source>
        <translation>ATC 结果 </translation>
    </message>
    <message>
        <source>Update PRM File</source>
        <translation>更新 PRM 文件</translation>
    </message>
</context>
<context>
    <name>krw_encoder_calib</name>
    <message>
        <source>Lissajous curve for Encoder Calibration</source>
        <translation>编码器校准李萨如曲线</translation>
    </message>
    <message>
        <source>Cosine</source>
        <translation>余弦</translation>
    </message>
    <message>
        <source>Sine</source>
        <translation>正弦</translation>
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
        <source>Switching the diagnostic output off</source>
        <translation>关闭诊断输出</translation>
    </message>
    <message>
        <source>Sending the encoder mode %1</source>
        <translation>发送编码器模式 %1</translation>
    </message>
</context>
<context>
    <name>krw_encodercal</name>
    <message>
        <source>ENCODER CALIBRATION</source>
        <translation>编码器校准</translation>
    </message>
    <message>
        <source>Az - R1</source>
        <translation>方位 - R1</translation>
    </message>
    <message>
        <source>AZ - R2</source>
        <translation>方位 - R2</translation>
    </message>
    <message>
        <source>EL - R1</source>
        <translation>俯仰 - R1</translation>
    </message>
    <message>
        <source>EL - R2</source>
        <translation>俯仰 - R2</translation>
    </message>
    <message>
        <source>CAL</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Toggle Mode</source>
        <translation>切换模式</translation>
    </message>
    <message>
        <source>Enable_R1</source>
        <translation>启用_R1</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Dual Enable</source>
        <translation>双读头启用</translation>
    </message>
    <message>
        <source>AZ</source>
        <translation>方位</translation>
    </message>
    <message>
        <source>EL</source>
        <translation>俯仰</translation>
    </message>
    <message>
        <source>AZ - DIFF</source>
        <translation>方位 - 差值</translation>
    </message>
    <message>
        <source>EL - DIFF</source>
        <translation>俯仰 - 差值</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Encoder Calibration</source>
        <translation>编码器校准</translation>
    </message>
</context>
<context>
    <name>laseralignDialog</name>
    <message>
        <source>Laser Alignment</source>
        <translation>激光对准</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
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
        <source>Power Off</source>
        <translation>电源关</translation>
    </message>
    <message>
        <source>Realtime Data</source>
        <translation>实时数据</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时间：</translation>
    </message>
    <message>
        <source>Laser Distance:</source>
        <translation>激光距离：</translation>
    </message>
    <message>
        <source>Shaft Temperature:</source>
        <translation>轴温度：</translation>
    </message>
    <message>
        <source>Vx (b):</source>
        <translation>Vx (b)：</translation>
    </message>
    <message>
        <source>Vy (b):</source>
        <translation>Vy (b)：</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
    <message>
        <source>Vx (v):</source>
        <translation>Vx (v)：</translation>
    </message>
    <message>
        <source>Vy (v):</source>
        <translation>Vy (v)：</translation>
    </message>
    <message>
        <source>Vx Offset:</source>
        <translation>Vx 偏置：</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Vy Offset:</source>
        <translation>Vy 偏置：</translation>
    </message>
</context>
<context>
    <name>laseraligndlg</name>
    <message>
        <source>Error: Didn&apos;t connect tarcker!</source>
        <translation>错误：未连接跟踪仪！</translation>
    </message>
    <message>
        <source>Lissajous curve for Laser Alignment</source>
        <translation>激光对准李萨如曲线</translation>
    </message>
    <message>
        <source>Cosine</source>
        <translation>余弦</translation>
    </message>
    <message>
        <source>Sine</source>
        <translation>正弦</translation>
    </message>
    <message>
        <source>Error: Vxoffset &lt; 0 !</source>
        <translation>错误：Vx 偏置 &lt; 0！</translation>
    </message>
    <message>
        <source>Error: Vxoffset &gt; 3.3 !</source>
        <translation>错误：Vx 偏置 &gt; 3.3！</translation>
    </message>
    <message>
        <source>Error: Vyoffset &lt; 0 !</source>
        <translation>错误：Vy 偏置 &lt; 0！</translation>
    </message>
    <message>
        <source>Error: Vyoffset &gt; 3.3 !</source>
        <translation>错误：Vy 偏置 &gt; 3.3！</translation>
    </message>
    <message>
        <source>Error: Set Mode to Idle Failed! Error : %1</source>
        <translation>错误：切换到空闲模式失败！错误：%1</translation>
    </message>
    <message>
        <source>Error: Set Mode to Position Failed! Error : %1</source>
        <translation>错误：切换到定位模式失败！错误：%1</translation>
    </message>
    <message>
        <source>Error: Set Mode to Track Failed! Error : %1</source>
        <translation>错误：切换到跟踪模式失败！错误：%1</translation>
    </message>
    <message>
        <source>Error: Power Enable Failed! Error : %1</source>
        <translation>错误：打开电源失败！错误：%1</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>电源开</translation>
    </message>
    <message>
        <source>Error: Power Disable Failed! Error : %1</source>
        <translation>错误：关闭电源失败！错误：%1</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>电源关</translation>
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
        <source>Switching the diagnostic output off</source>
        <translation>关闭诊断输出</translation>
    </message>
    <message>
        <source>Sending the offsets</source>
        <translation>发送偏移量</translation>
    </message>
</context>
<context>
    <name>pidcalidlg</name>
    <message>
        <source>Tracking</source>
        <translation>跟踪</translation>
    </message>
    <message>
        <source>Servo</source>
        <translation>伺服</translation>
    </message>
    <message>
        <source>Preload</source>
        <translation>预载</translation>
    </message>
    <message>
        <source>ViewXY</source>
        <translation>XY 视图</translation>
    </message>
    <message>
        <source>AZ</source>
        <translation>方位</translation>
    </message>
    <message>
        <source>EL</source>
        <translation>俯仰</translation>
    </message>
    <message>
        <source>Response Curve</source>
        <translation>响应曲线</translation>
    </message>
    <message>
        <source>time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Response</source>
        <translation>响应</translation>
    </message>
    <message>
        <source>%1 must be a number from %2 to %3; Proportional, Integral, Derivative and Windup above 0.</source>
        <translation>%1 必须是 %2 到 %3 之间的数；比例、积分、微分和积分饱和限须大于 0。</translation>
    </message>
    <message>
        <source>Error: Power Enable Failed!</source>
        <translation>错误：启用电源失败！</translation>
    </message>
    <message>
        <source>Error: Power Disable Failed!</source>
        <translation>错误：关闭电源失败！</translation>
    </message>
    <message>
        <source>Switching the diagnostic output on</source>
        <translation>打开诊断输出</translation>
    </message>
    <message>
        <source>Switching the drives to Preload</source>
        <translation>将驱动切换到预载</translation>
    </message>
    <message>
        <source>Writing the gains</source>
        <translation>写入增益</translation>
    </message>
    <message>
        <source>Uploading the PRM file</source>
        <translation>上传 PRM 文件</translation>
    </message>
    <message>
        <source>No response is captured in Preload.</source>
        <translation>预载模式下不采集响应。</translation>
    </message>
    <message>
        <source>No response was captured.</source>
        <translation>未采集到响应。</translation>
    </message>
    <message>
        <source>Reading the captured response</source>
        <translation>读取采集到的响应</translation>
    </message>
    <message>
        <source>Stopping the capture</source>
        <translation>停止采集</translation>
    </message>
    <message>
        <source>Setting the preload</source>
        <translation>设置预载</translation>
    </message>
    <message>
        <source>Reading the diagnostic record</source>
        <translation>读取诊断记录</translation>
    </message>
    <message>
        <source>Starting the capture of the response</source>
        <translation>开始采集响应</translation>
    </message>
    <message>
        <source>Switching the diagnostic output off</source>
        <translation>关闭诊断输出</translation>
    </message>
</context>
</TS>
