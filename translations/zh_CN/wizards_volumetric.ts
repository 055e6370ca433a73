<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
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
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;Done at : &lt;/b&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;完成时间 : &lt;/b&gt;</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%2 %1</translation>
    </message>
    <message>
        <source>&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;/body&gt;&lt;/html&gt;</translation>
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
</context>
</TS>
