<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>FbCheck</name>
    <message>
        <source>Front-Back Sight Check Wizard</source>
        <translation>前后视检查向导</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>归位</translation>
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
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Finish/Report</source>
        <translation>完成/报告</translation>
    </message>
</context>
<context>
    <name>FbIntro</name>
    <message>
        <source>Front Back Sight Check Introduction</source>
        <translation>前后视检查简介</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;span style=&quot; font-size:16pt; color:#000000;&quot;&gt;%1&lt;/span&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;span style=&quot; font-size:16pt; color:#000000;&quot;&gt;%1&lt;/span&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Front-Back Sight Check operation is used to check the QVC result. If the angle difference between the front and back sight of either axis is greater than 0.003 degree, the user will need to redo the QVC to guarantee the accuracy of the system.</source>
        <translation>前后视检查用于检查 QVC 结果。如果任一轴的前视与后视角度差大于 0.003 度，用户需要重新进行 QVC，以保证系统精度。</translation>
    </message>
    <message>
        <source>Front-Back Sight Check Introduction</source>
        <translation>前后视检查简介</translation>
    </message>
</context>
<context>
    <name>FbMeasure</name>
    <message>
        <source>FrontBack Sight Check at: </source>
        <translation>前后视检查时间: </translation>
    </message>
    <message>
        <source>Count</source>
        <translation>次数</translation>
    </message>
    <message>
        <source>F/B Check</source>
        <translation>前后视检查</translation>
    </message>
    <message>
        <source>Azimuth(deg)</source>
        <translation>方位角(度)</translation>
    </message>
    <message>
        <source>Elevation(deg)</source>
        <translation>俯仰角(度)</translation>
    </message>
    <message>
        <source>Distance(mm)</source>
        <translation>距离(mm)</translation>
    </message>
    <message>
        <source>FrontSight	%1	%2	%3
</source>
        <translation>前视	%1	%2	%3
</translation>
    </message>
    <message>
        <source>BackSight	%1	%2	%3
</source>
        <translation>后视	%1	%2	%3
</translation>
    </message>
    <message>
        <source>Difference	%1	%2	%3
</source>
        <translation>差值	%1	%2	%3
</translation>
    </message>
</context>
<context>
    <name>FbResult</name>
    <message>
        <source>&lt;p&gt;&lt;span style=&quot; font-size:16pt; color:%1;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;span style=&quot; font-size:16pt; color:%1;&quot;&gt;%2&lt;/span&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Front-Back Sight Check Result</source>
        <translation>前后视检查结果</translation>
    </message>
    <message>
        <source>There was no SMR at the position. Redo Front-Back Sight Check.</source>
        <translation>该位置没有靶球。请重新进行前后视检查。</translation>
    </message>
    <message>
        <source>The result is within spec.&lt;br&gt; You can continue to do the measurement. &lt;/br&gt;</source>
        <translation>结果在规格范围内。&lt;br&gt; 您可以继续测量。 &lt;/br&gt;</translation>
    </message>
    <message>
        <source>The result is out of spec.&lt;br&gt;Please do the full QVC.&lt;/br&gt;</source>
        <translation>结果超出规格。&lt;br&gt;请进行完整 QVC。&lt;/br&gt;</translation>
    </message>
</context>
<context>
    <name>OnePtQvcWzd</name>
    <message>
        <source>One Point QVC Wizard</source>
        <translation>单点 QVC 向导</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>下一步 &gt;</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>&lt; 上一步</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>QvcIntro</name>
    <message>
        <source>Full QVC Introduction</source>
        <translation>完整 QVC 简介</translation>
    </message>
</context>
<context>
    <name>QvcIntroClass</name>
    <message>
        <source>Full QVC Introduction</source>
        <translation>完整 QVC 简介</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body&gt;
&lt;p&gt;&lt;span style=&quot; font-size:16pt; color:#000000;&quot;&gt;During the Full QVC process, you are going to place the SMR at four different positions, A, B, C and D. This wizard will guide you through the procedure. Please follow the instructions for the exact location of these points.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body&gt;
&lt;p&gt;&lt;span style=&quot; font-size:16pt; color:#000000;&quot;&gt;在完整 QVC 过程中，您需要将靶球依次放在 A、B、C、D 四个不同位置。本向导将引导您完成整个过程。请按照说明将靶球放在这些点的准确位置。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>QvcPosPage</name>
    <message>
        <source>Full QVC : Point A</source>
        <translation>完整 QVC：A 点</translation>
    </message>
    <message>
        <source>Full QVC : Point B</source>
        <translation>完整 QVC：B 点</translation>
    </message>
    <message>
        <source>Full QVC : Point C</source>
        <translation>完整 QVC：C 点</translation>
    </message>
    <message>
        <source>Full QVC : Point D</source>
        <translation>完整 QVC：D 点</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>&lt;font color=black&gt;Distance (%1)</source>
        <translation>&lt;font color=black&gt;距离 (%1)</translation>
    </message>
    <message>
        <source>&lt;/font&gt;</source>
        <translation>&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color=black&gt;Elevation (deg) &lt;/font&gt;</source>
        <translation>&lt;font color=black&gt;俯仰角 (度) &lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color=black&gt;%1&lt;/font&gt;</source>
        <translation>&lt;font color=black&gt;%1&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color=red&gt;%1&lt;/font&gt;</source>
        <translation>&lt;font color=red&gt;%1&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color=black&gt;%2&lt;/font&gt;</source>
        <translation>&lt;font color=black&gt;%2&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color=red&gt;%2&lt;/font&gt;</source>
        <translation>&lt;font color=red&gt;%2&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Reading the QVC status</source>
        <translation>读取 QVC 状态</translation>
    </message>
    <message>
        <source>The point is collected once the tracker answers again.</source>
        <translation>跟踪仪再次响应后将采集该点。</translation>
    </message>
    <message>
        <source>Reading the tracker&apos;s live data</source>
        <translation>正在读取跟踪仪的实时数据</translation>
    </message>
    <message>
        <source>The position is judged again once the tracker answers.</source>
        <translation>跟踪仪响应后将重新判断位置。</translation>
    </message>
</context>
<context>
    <name>QvcReport</name>
    <message>
        <source>1. Apply QVC Result to the current PRM file.</source>
        <translation>1. 将 QVC 结果应用到当前 PRM 文件。</translation>
    </message>
    <message>
        <source>2. Run front- back sight check.</source>
        <translation>2. 运行前后视检查。</translation>
    </message>
    <message>
        <source>2. Run front-back sight check.</source>
        <translation>2. 运行前后视检查。</translation>
    </message>
    <message>
        <source>3. If the result is within tolerance,</source>
        <translation>3. 如果结果在公差范围内，</translation>
    </message>
    <message>
        <source>this QVC is good.</source>
        <translation>则本次 QVC 合格。</translation>
    </message>
    <message>
        <source>4. Otherwise, check setup, redo QVC or</source>
        <translation>4. 否则，请检查设置，重做 QVC 或</translation>
    </message>
    <message>
        <source>contact ZEM technical support.</source>
        <translation>联系 ZEM 技术支持。</translation>
    </message>
    <message>
        <source>3. If the result is not within tolerance,</source>
        <translation>3. 如果结果不在公差范围内，</translation>
    </message>
    <message>
        <source>run QVC again.</source>
        <translation>请重新运行 QVC。</translation>
    </message>
    <message>
        <source>&lt;font color=black&gt;%1&lt;/font&gt;</source>
        <translation>&lt;font color=black&gt;%1&lt;/font&gt;</translation>
    </message>
    <message>
        <source>The QVC is good. You can safely apply the result to PRM files.</source>
        <translation>QVC 合格。可以放心地将结果应用到 PRM 文件。</translation>
    </message>
    <message>
        <source>Some parameters are out of tolerance. 								Please do the following:</source>
        <translation>部分参数超出公差。								请执行以下操作：</translation>
    </message>
    <message>
        <source> Target repeatability error! Please do the following:</source>
        <translation> 靶球重复性错误！请执行以下操作：</translation>
    </message>
    <message>
        <source>&lt;font color=red&gt;%1&lt;/font&gt;</source>
        <translation>&lt;font color=red&gt;%1&lt;/font&gt;</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>无</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;Operation : Full QVC&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;操作 : 完整 QVC&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;/td&gt;&lt;/tr&gt;</source>
        <translation>&lt;/td&gt;&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;table border=&quot;1&quot;&gt;&lt;tr&gt;&lt;th&gt;T-Axis Offset(mm)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;table border=&quot;1&quot;&gt;&lt;tr&gt;&lt;th&gt;T 轴偏移(mm)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;Z-Axis Offset(mm)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;Z 轴偏移(mm)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;T-Axis Beam Deviation(deg)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;T 轴光束偏差(度)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;Z-Axis Beam Deviation(deg)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;Z 轴光束偏差(度)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;Squareness(deg)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;垂直度(度)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;T-V Distance(mm)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;T-V 距离(mm)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;/table&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;/table&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;Remark:&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;The QVC is good. You can safely apply the result to PRM files.</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;备注：&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;QVC 合格。可以放心地将结果应用到 PRM 文件。</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;Remark:&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;Some parameters are out of tolerance. 								Please do the following:</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;备注：&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;部分参数超出公差。								请执行以下操作：</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;Remark:&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;Target repeatability error! Please do the following:</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;备注：&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;靶球重复性错误！请执行以下操作：</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;br&gt;&lt;br&gt;&lt;/br&gt;&lt;/br&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;br&gt;&lt;br&gt;&lt;/br&gt;&lt;/br&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;PRM file was updated with full QVC result&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;已用完整 QVC 结果更新 PRM 文件&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;b&gt;Notes:&lt;/b&gt; </source>
        <translation>&lt;html&gt;&lt;b&gt;备注：&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;/html&gt;</source>
        <translation>&lt;/html&gt;</translation>
    </message>
    <message>
        <source>The QVC results could not be read from the tracker. Nothing can be applied: please run QVC again.</source>
        <translation>无法从跟踪仪读取 QVC 结果。没有可应用的结果：请重新进行 QVC。</translation>
    </message>
    <message>
        <source>The QVC tolerances could not be read from the tracker: the results are not judged and cannot be applied. Please run QVC again.</source>
        <translation>无法从跟踪仪读取 QVC 公差：结果未经评判，不能应用。请重新进行 QVC。</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;Remark:&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;备注：&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>QvcResult</name>
    <message>
        <source>Full QVC Result</source>
        <translation>完整 QVC 结果</translation>
    </message>
    <message>
        <source>Finish/Update</source>
        <translation>完成/更新</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Updating PRM file</source>
        <translation>正在更新 PRM 文件</translation>
    </message>
    <message>
        <source>The PRM file was updated with the full QVC result and uploaded to the tracker.</source>
        <translation>已用完整 QVC 结果更新 PRM 文件并上传到跟踪仪。</translation>
    </message>
</context>
<context>
    <name>QvcResultClass</name>
    <message>
        <source>Full QVC Result</source>
        <translation>完整 QVC 结果</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body&gt;
&lt;p&gt;&lt;span style=&quot; font-size:18pt; color:#000000;&quot;&gt;The QVC is good. You can safely apply the result to PRM files.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body&gt;
&lt;p&gt;&lt;span style=&quot; font-size:18pt; color:#000000;&quot;&gt;QVC 合格。可以放心地将结果应用到 PRM 文件。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Add Notes</source>
        <translation>添加备注</translation>
    </message>
</context>
<context>
    <name>QvcWizard</name>
    <message>
        <source>Full QVC Wizard</source>
        <translation>完整 QVC 向导</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>采点</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Next &gt;</source>
        <translation>下一步 &gt;</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ending the QVC on the tracker</source>
        <translation>结束跟踪仪上的 QVC</translation>
    </message>
    <message>
        <source>The tracker may still be in QVC mode: connect it again before measuring.</source>
        <translation>跟踪仪可能仍处于 QVC 模式：测量前请重新连接跟踪仪。</translation>
    </message>
    <message>
        <source>Sending the tracker home</source>
        <translation>正在使跟踪仪归位</translation>
    </message>
    <message>
        <source>Home the tracker from the main window.</source>
        <translation>请在主窗口中使跟踪仪归位。</translation>
    </message>
    <message>
        <source>Switching the tracker to Track mode</source>
        <translation>将跟踪仪切换到跟踪模式</translation>
    </message>
    <message>
        <source>The QVC was aborted before the tracker had finished it: nothing was computed or applied.</source>
        <translation>QVC 在跟踪仪完成之前被中止：没有计算或应用任何结果。</translation>
    </message>
</context>
<context>
    <name>SightMeasurePage</name>
    <message>
        <source>Front-Back Sight Check Procedure</source>
        <translation>前后视检查过程</translation>
    </message>
    <message>
        <source>Front-Back Sight Check Measurement</source>
        <translation>前后视检查测量</translation>
    </message>
    <message>
        <source>One Point QVC Procedure</source>
        <translation>单点 QVC 过程</translation>
    </message>
    <message>
        <source>1 Point QVC Procedure</source>
        <translation>单点 QVC 过程</translation>
    </message>
    <message>
        <source>Measurement Taken</source>
        <translation>已测次数</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>归位</translation>
    </message>
    <message>
        <source>Reading the result of the sight check</source>
        <translation>读取前后视检查结果</translation>
    </message>
    <message>
        <source>%1 failed: the tracker has no result.</source>
        <translation>%1失败：跟踪仪没有结果。</translation>
    </message>
    <message>
        <source>Nothing was measured. Press Measure to measure again.</source>
        <translation>未测得任何结果。请按“测量”重新测量。</translation>
    </message>
    <message>
        <source>The result of the sight check could not be read. Press Measure to measure again.</source>
        <translation>无法读取前后视检查结果。请按“测量”重新测量。</translation>
    </message>
    <message>
        <source>The sight check failed. Press Measure to measure again.</source>
        <translation>前后视检查失败。请按“测量”重新测量。</translation>
    </message>
    <message>
        <source>Reading the tracker&apos;s live data</source>
        <translation>读取跟踪仪实时数据</translation>
    </message>
    <message>
        <source>The position is shown again once the tracker answers.</source>
        <translation>跟踪仪应答后将重新显示位置。</translation>
    </message>
    <message>
        <source>The tracker did not finish the sight check within two minutes: the measurement was aborted.</source>
        <translation>跟踪仪未在两分钟内完成前后视检查：测量已中止。</translation>
    </message>
    <message>
        <source>The tracker is not tracking the SMR: nothing was measured. Press Measure once it tracks.</source>
        <translation>跟踪仪未在跟踪 SMR：未进行测量。请在其跟踪后按“测量”。</translation>
    </message>
</context>
<context>
    <name>SightReport</name>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>&lt;/td&gt;&lt;/tr&gt;</source>
        <translation>&lt;/td&gt;&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;&lt;br/&gt;Tracker System Check : &lt;/b&gt;&lt;/body&gt;&lt;/html&gt;One Point QVC</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;&lt;br/&gt;跟踪仪系统检查 : &lt;/b&gt;&lt;/body&gt;&lt;/html&gt;单点 QVC</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;table border=&quot;1&quot;&gt;&lt;tr&gt;&lt;th&gt;Parameter&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;table border=&quot;1&quot;&gt;&lt;tr&gt;&lt;th&gt;参数&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>Calibration Result</source>
        <translation>校准结果</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;T-axis Beam Deviation(deg)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;T 轴光束偏差(度)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;Z-axis Beam Deviation(deg)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;Z 轴光束偏差(度)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;/table&gt;&lt;br&gt;&lt;/br&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;/table&gt;&lt;br&gt;&lt;/br&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;b&gt;Notes:&lt;/b&gt; </source>
        <translation>&lt;html&gt;&lt;b&gt;备注：&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;br&gt;&lt;/br&gt;&lt;/br&gt;&lt;/html&gt;</source>
        <translation>&lt;br&gt;&lt;br&gt;&lt;/br&gt;&lt;/br&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;font color = red&gt; %1 &lt;/font&gt;</source>
        <translation>&lt;font color = red&gt; %1 &lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;Tracker System Check : Front-Back Sight Check.&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;跟踪仪系统检查 : 前后视检查。&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;table border=&quot;1&quot;&gt;&lt;tr&gt;&lt;th&gt;Front Azimuth(deg)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;table border=&quot;1&quot;&gt;&lt;tr&gt;&lt;th&gt;前视方位角(度)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;Front Elevation(deg)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;前视俯仰角(度)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;Back Azimuth(deg)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;后视方位角(度)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;Back Elevation(deg)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;后视俯仰角(度)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;Azimuth Difference(deg)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;方位角差(度)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;Elevation Difference(deg)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;俯仰角差(度)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;/table&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;/table&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;Remark:&lt;/b&gt;&lt;/body&gt;&lt;/html&gt; Azimuth is out of specification. Do Full QVC.</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;备注：&lt;/b&gt;&lt;/body&gt;&lt;/html&gt; 方位角超出规格。请进行完整 QVC。</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;Remark:&lt;/b&gt;&lt;/body&gt;&lt;/html&gt; Elevation is out of specification. Do Full QVC.</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;备注：&lt;/b&gt;&lt;/body&gt;&lt;/html&gt; 俯仰角超出规格。请进行完整 QVC。</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;Remark:&lt;/b&gt;&lt;/body&gt;&lt;/html&gt; The front-back check result is good.</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;备注：&lt;/b&gt;&lt;/body&gt;&lt;/html&gt; 前后视检查结果良好。</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;br/&gt;&lt;b&gt;Notes:&lt;/b&gt; </source>
        <translation>&lt;html&gt;&lt;br/&gt;&lt;b&gt;备注：&lt;/b&gt; </translation>
    </message>
    <message>
        <source>&lt;/html&gt;</source>
        <translation>&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;br&gt;&lt;br&gt;&lt;/br&gt;&lt;/br&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;br&gt;&lt;br&gt;&lt;/br&gt;&lt;/br&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Firmware version used : </source>
        <translation>所用固件版本 : </translation>
    </message>
    <message>
        <source>Software used : </source>
        <translation>所用软件 : </translation>
    </message>
    <message>
        <source>Air Temperature-Centigrade : </source>
        <translation>空气温度-摄氏 : </translation>
    </message>
    <message>
        <source>Air Temperature(deg C) : </source>
        <translation>空气温度(摄氏度) : </translation>
    </message>
    <message>
        <source>Air Pressure-mm/Hg : </source>
        <translation>气压-mm/Hg : </translation>
    </message>
    <message>
        <source>Calibration Result (not written to the tracker&apos;s PRM file)</source>
        <translation>校准结果（未写入跟踪仪的 PRM 文件）</translation>
    </message>
</context>
<context>
    <name>SightResultBox</name>
    <message>
        <source>Measurement Result</source>
        <translation>测量结果</translation>
    </message>
    <message>
        <source>Azimuth (Deg)</source>
        <translation>方位角 (度)</translation>
    </message>
    <message>
        <source>Elevation (Deg)</source>
        <translation>俯仰角 (度)</translation>
    </message>
    <message>
        <source>FrontSight</source>
        <translation>前视</translation>
    </message>
    <message>
        <source>BackSight</source>
        <translation>后视</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>差值</translation>
    </message>
    <message>
        <source>Add Notes</source>
        <translation>添加备注</translation>
    </message>
</context>
<context>
    <name>conclude1PQVC</name>
    <message>
        <source>&lt;p&gt;&lt;span style=&quot; font-size:%1pt;%2 color:%3;&quot;&gt;%4&lt;/span&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;span style=&quot; font-size:%1pt;%2 color:%3;&quot;&gt;%4&lt;/span&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>1 Point QVC Result</source>
        <translation>单点 QVC 结果</translation>
    </message>
    <message>
        <source>One Point QVC Result</source>
        <translation>单点 QVC 结果</translation>
    </message>
    <message>
        <source>Click the &apos;Finish/Report&apos; button to update the PRM file and send data to report file. Or click the &apos;Cancel&apos; button to discard the calibration result.</source>
        <translation>单击“完成/报告”按钮更新 PRM 文件并将数据写入报告文件；或单击“取消”按钮放弃本次校准结果。</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>无效值</translation>
    </message>
    <message>
        <source>There was no SMR or tracker took too long to lock on. Please cancel and redo One Point QVC.</source>
        <translation>没有靶球，或跟踪仪锁定目标耗时过长。请取消并重新进行单点 QVC。</translation>
    </message>
    <message>
        <source>Result of One Point QVC at: </source>
        <translation>单点 QVC 结果时间: </translation>
    </message>
    <message>
        <source>T-axis Beam Deviation(deg) : </source>
        <translation>T 轴光束偏差(度) : </translation>
    </message>
    <message>
        <source>Z-axis Beam Deviation(deg) : </source>
        <translation>Z 轴光束偏差(度) : </translation>
    </message>
    <message>
        <source>Finish/Update</source>
        <translation>完成/更新</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Updating PRM file</source>
        <translation>正在更新 PRM 文件</translation>
    </message>
</context>
<context>
    <name>intro1PQVC</name>
    <message>
        <source>1 Point QVC Wizard</source>
        <translation>单点 QVC 向导</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;span style=&quot; font-size:12pt; font-weight:600; color:#000000;&quot;&gt;%1&lt;/span&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;span style=&quot; font-size:12pt; font-weight:600; color:#000000;&quot;&gt;%1&lt;/span&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>1 Point QVC is adviced to be conducted when the SMR is beyond 2 meters from the tracker. However, the distance has to be valid and tracker has to be in tracking mode. </source>
        <translation>建议在靶球距跟踪仪 2 米以外时进行单点 QVC。但距离必须有效，且跟踪仪必须处于跟踪模式。</translation>
    </message>
    <message>
        <source>One Point QVC Introduction</source>
        <translation>单点 QVC 简介</translation>
    </message>
    <message>
        <source>1 Point QVC is adviced to be conducted when the SMR is beyond 2m from the tracker at +/- 5deg elevation.</source>
        <translation>建议在靶球距跟踪仪 2 米以外、俯仰角在 +/- 5 度以内时进行单点 QVC。</translation>
    </message>
</context>
</TS>
