<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ALCIntroPage</name>
    <message>
        <source>ADM Calibration Introduction</source>
        <translation>ADM 校准简介</translation>
    </message>
</context>
<context>
    <name>ALCProcPageClass</name>
    <message>
        <source>Picked Points</source>
        <translation>已采点</translation>
    </message>
    <message>
        <source>IFM(mm)</source>
        <translation>IFM(mm)</translation>
    </message>
    <message>
        <source>ADM(mm)</source>
        <translation>ADM(mm)</translation>
    </message>
    <message>
        <source>Click to open window to see IFM distance</source>
        <translation>单击打开窗口查看 IFM 距离</translation>
    </message>
    <message>
        <source>View Distance</source>
        <translation>查看距离</translation>
    </message>
</context>
<context>
    <name>ALCProcStablePt</name>
    <message>
        <source>Referencing the ADM at the birdbath</source>
        <translation>在鸟巢处标定 ADM 基准</translation>
    </message>
</context>
<context>
    <name>ALCResultPage</name>
    <message>
        <source>ADM Calibration Result</source>
        <translation>ADM 校准结果</translation>
    </message>
    <message>
        <source>Bring back the SMR to Birdbath</source>
        <translation>将靶球放回鸟巢</translation>
    </message>
    <message>
        <source>WARNING: ADM Calibration was done at low ADM Intensity.</source>
        <translation>警告：ADM 校准是在 ADM 光强偏低的情况下完成的。</translation>
    </message>
    <message>
        <source>WARNING: Low ADM Intensity at Birbbath was recorded.</source>
        <translation>警告：在鸟巢处记录到 ADM 光强偏低。</translation>
    </message>
    <message>
        <source>Click &apos;Finish&apos; button to update the PRM file with the 2 coefficients below. Or click &apos;Cancel&apos; button to discard this calibration result.</source>
        <translation>单击“完成”按钮，用下面 2 个系数更新 PRM 文件；或单击“取消”按钮放弃本次校准结果。</translation>
    </message>
    <message>
        <source>ADM Calibration was canceled and no points were taken. Please click Cancel button to close the window.</source>
        <translation>ADM 校准已取消，未采集任何点。请单击“取消”按钮关闭窗口。</translation>
    </message>
    <message>
        <source>ADM Calibration at: </source>
        <translation>ADM 校准时间: </translation>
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
        <source>No Weather Station Attached</source>
        <translation>未连接气象站</translation>
    </message>
    <message>
        <source>Air Temperature-Centigrade : </source>
        <translation>空气温度-摄氏 : </translation>
    </message>
    <message>
        <source>Air Pressure-mm/Hg : </source>
        <translation>气压-mm/Hg : </translation>
    </message>
    <message>
        <source>IFM(%1)	Non-calibrated ADM(%1)	ADM_Intensity(V)	IFM-ADM(%1)</source>
        <translation>IFM(%1)	未校准 ADM(%1)	ADM 光强(V)	IFM-ADM(%1)</translation>
    </message>
    <message>
        <source>Coefficient A = %1  and   Coefficient B = %2  </source>
        <translation>系数 A = %1  ，   系数 B = %2  </translation>
    </message>
    <message>
        <source>The parameter file upload failed (error %1): the coefficients below are not stored in the tracker.</source>
        <translation>参数文件上传失败（错误 %1）：下列系数未保存到跟踪仪中。</translation>
    </message>
    <message>
        <source>Sending the tracker home</source>
        <translation>正在使跟踪仪归位</translation>
    </message>
    <message>
        <source>Bring back the SMR to Birdbath by hand.</source>
        <translation>请手动将靶球放回鸟巢。</translation>
    </message>
    <message>
        <source>Reading the tracker&apos;s live data</source>
        <translation>正在读取跟踪仪的实时数据</translation>
    </message>
    <message>
        <source>The page waits until the tracker answers again, or click Cancel.</source>
        <translation>页面将等待跟踪仪再次响应，或单击“取消”。</translation>
    </message>
    <message>
        <source>Writing the new ADM terms</source>
        <translation>正在写入新的 ADM 参数</translation>
    </message>
    <message>
        <source>Checking the parameter file</source>
        <translation>正在检查参数文件</translation>
    </message>
    <message>
        <source>Activating the ADM terms</source>
        <translation>正在启用 ADM 参数</translation>
    </message>
    <message>
        <source>Only %1 point(s) were taken; at least 3 are needed for a calibration.</source>
        <translation>仅采集了 %1 个点；校准至少需要 3 个点。</translation>
    </message>
    <message>
        <source>The ADM distances of the points taken span only %1 m; at least %2 m are needed to determine the slope. Take the points between 2 m and 20 m.</source>
        <translation>所采点的 ADM 距离仅跨越 %1 m；确定斜率至少需要 %2 m。请在 2 m 到 20 m 之间采点。</translation>
    </message>
    <message>
        <source>The points taken lie at only %1 distinct distance(s) (distances closer than %2 m count as one); at least %3 are needed to determine the slope.</source>
        <translation>所采点仅位于 %1 个不同距离（相距小于 %2 m 的距离视为同一距离）；确定斜率至少需要 %3 个。</translation>
    </message>
    <message>
        <source>The ADM distances of the points taken are too close together for their size to determine the slope.</source>
        <translation>所采点的 ADM 距离相对其大小过于接近，无法确定斜率。</translation>
    </message>
    <message>
        <source>A point taken holds a reading that is not a number, so no calibration line can be made.</source>
        <translation>某个采集点的读数不是数字，因此无法建立校准直线。</translation>
    </message>
    <message>
        <source>Nothing will be written to the tracker. Please click Cancel button to close the window.</source>
        <translation>不会向跟踪仪写入任何内容。请单击“取消”按钮关闭窗口。</translation>
    </message>
    <message>
        <source>The tracker could not be fully returned from ADM calibration mode: reconnect it before measuring.</source>
        <translation>无法使跟踪仪完全退出 ADM 校准模式：测量前请重新连接跟踪仪。</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;Operation : ADM Calibration&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;操作 : ADM 校准&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;table border=&quot;1&quot;&gt;&lt;tr&gt;&lt;th&gt;Coefficient A&lt;/th&gt;&lt;th&gt;Coefficient B&lt;/th&gt;&lt;/tr&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;table border=&quot;1&quot;&gt;&lt;tr&gt;&lt;th&gt;系数 A&lt;/th&gt;&lt;th&gt;系数 B&lt;/th&gt;&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;b&gt;Notes:&lt;/b&gt; </source>
        <translation>&lt;html&gt;&lt;b&gt;备注：&lt;/b&gt; </translation>
    </message>
</context>
<context>
    <name>ALCResultPageClass</name>
    <message>
        <source>ADM Calibration Result</source>
        <translation>ADM 校准结果</translation>
    </message>
    <message>
        <source>Coefficient A</source>
        <translation>系数 A</translation>
    </message>
    <message>
        <source>Coefficient B</source>
        <translation>系数 B</translation>
    </message>
    <message>
        <source>Add Notes</source>
        <translation>添加备注</translation>
    </message>
</context>
<context>
    <name>ALCWizard</name>
    <message>
        <source>ADM Calibration Wizard</source>
        <translation>ADM 校准向导</translation>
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
        <source>&lt; Back</source>
        <translation>&lt; 上一步</translation>
    </message>
    <message>
        <source>Finish/Update</source>
        <translation>完成/更新</translation>
    </message>
    <message>
        <source>The tracker did not finish homing, so the ADM calibration was not applied. Click &apos;Finish&apos; to try again or &apos;Cancel&apos; to discard the calibration.</source>
        <translation>跟踪仪未完成归位，因此 ADM 校准未应用。单击“完成”重试，或单击“取消”放弃本次校准。</translation>
    </message>
    <message>
        <source>The tracker gave no valid birdbath offset, so the ADM calibration was not applied and the previous ADM parameters were restored.</source>
        <translation>跟踪仪未给出有效的鸟巢偏置，因此 ADM 校准未应用，并已恢复原来的 ADM 参数。</translation>
    </message>
    <message>
        <source>Reading the tracker&apos;s ADM parameters</source>
        <translation>正在读取跟踪仪的 ADM 参数</translation>
    </message>
    <message>
        <source>Setting the ADM linear terms to zero</source>
        <translation>正在将 ADM 线性参数置零</translation>
    </message>
    <message>
        <source>Switching the ADM calibration flag on</source>
        <translation>正在打开 ADM 校准标志</translation>
    </message>
    <message>
        <source>Switching the ADM calibration on</source>
        <translation>正在打开 ADM 校准</translation>
    </message>
    <message>
        <source>Switching the birdbath ADM calibration off</source>
        <translation>正在关闭鸟巢 ADM 校准</translation>
    </message>
    <message>
        <source>Switching the birdbath ADM calibration on</source>
        <translation>正在打开鸟巢 ADM 校准</translation>
    </message>
    <message>
        <source>Switching the ADM calibration off</source>
        <translation>正在关闭 ADM 校准</translation>
    </message>
    <message>
        <source>Switching the ADM calibration flag off</source>
        <translation>正在关闭 ADM 校准标志</translation>
    </message>
    <message>
        <source>Switching the A/B calibration skip off</source>
        <translation>正在关闭 A/B 校准跳过</translation>
    </message>
    <message>
        <source>Writing back the tracker&apos;s own ADM terms</source>
        <translation>正在写回跟踪仪自身的 ADM 参数</translation>
    </message>
    <message>
        <source>Storing the ADM terms in the parameter image</source>
        <translation>正在将 ADM 参数存入参数映像</translation>
    </message>
    <message>
        <source>Activating the ADM terms</source>
        <translation>正在启用 ADM 参数</translation>
    </message>
    <message>
        <source>Checking the parameter file</source>
        <translation>正在检查参数文件</translation>
    </message>
    <message>
        <source>Sending the tracker home</source>
        <translation>正在使跟踪仪归位</translation>
    </message>
    <message>
        <source>Reading the birdbath offset</source>
        <translation>正在读取鸟巢偏置</translation>
    </message>
    <message>
        <source>Writing the birdbath offset term</source>
        <translation>正在写入鸟巢偏置参数</translation>
    </message>
    <message>
        <source>Reading the tracker&apos;s internal real-time data</source>
        <translation>正在读取跟踪仪的内部实时数据</translation>
    </message>
    <message>
        <source>The tracker is not in ADM calibration mode, so no calibration can be made. Click &apos;Cancel&apos; to close the wizard.</source>
        <translation>跟踪仪未处于 ADM 校准模式，无法进行校准。单击“取消”关闭向导。</translation>
    </message>
    <message>
        <source>The tracker could not be fully returned from ADM calibration mode:</source>
        <translation>无法使跟踪仪完全退出 ADM 校准模式：</translation>
    </message>
    <message>
        <source>Disconnect and connect the tracker again before measuring: it then loads its stored ADM parameters.</source>
        <translation>测量前请断开并重新连接跟踪仪：届时它将加载已存储的 ADM 参数。</translation>
    </message>
    <message>
        <source>The ADM calibration was not applied and the parameter file was not changed. Click &apos;Finish&apos; to try again or &apos;Cancel&apos; to discard the calibration.</source>
        <translation>ADM 校准未生效，参数文件未更改。单击“完成”重试，或单击“取消”放弃此次校准。</translation>
    </message>
    <message>
        <source>It is asked again; bring back the SMR to the birdbath by hand if it stays.</source>
        <translation>将再次请求；如果跟踪仪停留不动，请手动将靶球放回鸟巢。</translation>
    </message>
    <message>
        <source>Reading the ADM intensity at the birdbath</source>
        <translation>读取鸟巢处的 ADM 光强</translation>
    </message>
    <message>
        <source>The intensity back at the birdbath is not judged.</source>
        <translation>不对回到鸟巢处的光强进行判断。</translation>
    </message>
</context>
<context>
    <name>AdmPickPage</name>
    <message>
        <source>IFM (%1)</source>
        <translation>IFM (%1)</translation>
    </message>
    <message>
        <source>ADM (%1)</source>
        <translation>ADM (%1)</translation>
    </message>
    <message>
        <source>IFM-ADM (%1)</source>
        <translation>IFM-ADM (%1)</translation>
    </message>
    <message>
        <source>IFM(%1)</source>
        <translation>IFM(%1)</translation>
    </message>
    <message>
        <source>ADM(%1)</source>
        <translation>ADM(%1)</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>采点</translation>
    </message>
    <message>
        <source>Click to open window to see IFM distance</source>
        <translation>单击打开窗口查看 IFM 距离</translation>
    </message>
    <message>
        <source>ADM Verification Procedure</source>
        <translation>ADM 验证过程</translation>
    </message>
    <message>
        <source>Measured Points %1</source>
        <translation>已测点 %1</translation>
    </message>
    <message>
        <source>Picked Points %1</source>
        <translation>已采点 %1</translation>
    </message>
    <message>
        <source>Collected Points: %1</source>
        <translation>已采集点数：%1</translation>
    </message>
    <message>
        <source>ADM Intensity (V)</source>
        <translation>ADM 光强 (V)</translation>
    </message>
    <message>
        <source>IFM(%1)	ADM(%2)	IFM-ADM(%3)	ADM intensity(V)</source>
        <translation>IFM(%1)	ADM(%2)	IFM-ADM(%3)	ADM 光强(V)</translation>
    </message>
    <message>
        <source>IFM(%1)		ADM(%2)		IFM-ADM(%3)	ADM_Intensity(V)</source>
        <translation>IFM(%1)		ADM(%2)		IFM-ADM(%3)	ADM 光强(V)</translation>
    </message>
    <message>
        <source>Measure Points %1</source>
        <translation>测量点 %1</translation>
    </message>
    <message>
        <source>%1 Point out of %2</source>
        <translation>第 %1 点，共 %2 点</translation>
    </message>
    <message>
        <source>ADM Intensity (v)</source>
        <translation>ADM 光强 (v)</translation>
    </message>
    <message>
        <source>Starting the ADM capture</source>
        <translation>正在启动 ADM 数据采集</translation>
    </message>
    <message>
        <source>No point can be taken: go Back to try again, or Cancel.</source>
        <translation>无法采点：请单击“上一步”重试，或单击“取消”。</translation>
    </message>
    <message>
        <source>Sending the tracker home</source>
        <translation>正在使跟踪仪归位</translation>
    </message>
    <message>
        <source>Bring the SMR to the birdbath by hand.</source>
        <translation>请手动将靶球放到鸟巢。</translation>
    </message>
    <message>
        <source>Sending the tracker home after the beam was lost</source>
        <translation>光束丢失后正在使跟踪仪归位</translation>
    </message>
    <message>
        <source>Reading the tracker&apos;s live data</source>
        <translation>正在读取跟踪仪的实时数据</translation>
    </message>
    <message>
        <source>The readings are not updated until the tracker answers again.</source>
        <translation>在跟踪仪再次响应之前，读数不会更新。</translation>
    </message>
    <message>
        <source>Reading the captured points</source>
        <translation>正在读取采集的点</translation>
    </message>
    <message>
        <source>Points taken arrive once the tracker answers again.</source>
        <translation>跟踪仪再次响应后，已采集的点将会到达。</translation>
    </message>
    <message>
        <source>Switching the optical switch to the ADM</source>
        <translation>正在将光学开关切换到 ADM</translation>
    </message>
    <message>
        <source>No point was taken.</source>
        <translation>未采集到点。</translation>
    </message>
    <message>
        <source>Taking the point</source>
        <translation>正在采点</translation>
    </message>
</context>
<context>
    <name>AdmVrfProc</name>
    <message>
        <source>No Weather Station Attached</source>
        <translation>未连接气象站</translation>
    </message>
    <message>
        <source>ADM Verification at: </source>
        <translation>ADM 验证时间: </translation>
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
        <source>Air Pressure-mm/Hg : </source>
        <translation>气压-mm/Hg : </translation>
    </message>
    <message>
        <source>IFM-ADM could not be measured at point(s) %1: out of tolerance</source>
        <translation>第 %1 点无法测量 IFM-ADM：超差</translation>
    </message>
</context>
<context>
    <name>AdmVrfProcClass</name>
    <message>
        <source>Click to open window to see IFM distance</source>
        <translation>单击打开窗口查看 IFM 距离</translation>
    </message>
    <message>
        <source>ADM Verification Procedure</source>
        <translation>ADM 验证过程</translation>
    </message>
    <message>
        <source>IFM (mm)</source>
        <translation>IFM (mm)</translation>
    </message>
    <message>
        <source>ADM (mm)</source>
        <translation>ADM (mm)</translation>
    </message>
    <message>
        <source>View Distance</source>
        <translation>查看距离</translation>
    </message>
</context>
<context>
    <name>AdmVrfResult</name>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;SMR type used : 0.5 inch&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;所用靶球类型 : 0.5 英寸&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;SMR type used : 0.875 inch&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;所用靶球类型 : 0.875 英寸&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;SMR type used : 1.5 inch&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;所用靶球类型 : 1.5 英寸&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;Tracker System Check : ADM Verification&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;跟踪仪系统检查 : ADM 验证&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;table border=&quot;1&quot;&gt;&lt;tr&gt;&lt;th&gt;ADM Distance</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;table border=&quot;1&quot;&gt;&lt;tr&gt;&lt;th&gt;ADM 距离</translation>
    </message>
    <message>
        <source>&lt;/th&gt;&lt;th&gt;IFM Distance</source>
        <translation>&lt;/th&gt;&lt;th&gt;IFM 距离</translation>
    </message>
    <message>
        <source>&lt;/th&gt;&lt;th&gt;ADM Intensity(V)&lt;/th&gt;&lt;th&gt;IFM-ADM</source>
        <translation>&lt;/th&gt;&lt;th&gt;ADM 光强(V)&lt;/th&gt;&lt;th&gt;IFM-ADM</translation>
    </message>
    <message>
        <source>&lt;/th&gt;&lt;/tr&gt;</source>
        <translation>&lt;/th&gt;&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;b&gt;Notes:&lt;/b&gt; </source>
        <translation>&lt;html&gt;&lt;b&gt;备注：&lt;/b&gt; </translation>
    </message>
    <message>
        <source>ADM Verification Result</source>
        <translation>ADM 验证结果</translation>
    </message>
    <message>
        <source> ADM Verification Plot </source>
        <translation> ADM 验证曲线 </translation>
    </message>
    <message>
        <source>Distance (mm)</source>
        <translation>距离 (mm)</translation>
    </message>
    <message>
        <source>IFM-ADM Error (mm)</source>
        <translation>IFM-ADM 误差 (mm)</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;font size=&quot;5&quot; face=&quot;MS Shell Dlg 2&quot; color=&quot;black&quot;&gt;ADM Verification Procedure completed.&lt;/font&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;font size=&quot;5&quot; face=&quot;MS Shell Dlg 2&quot; color=&quot;black&quot;&gt;ADM 验证过程已完成。&lt;/font&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;font size=&quot;5&quot; face=&quot;MS Shell Dlg 2&quot; color=&quot;black&quot;&gt;ADM Verification Procedure is stopped. Total of %1 points are collected in the process.&lt;/font&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;font size=&quot;5&quot; face=&quot;MS Shell Dlg 2&quot; color=&quot;black&quot;&gt;ADM 验证过程已停止，共采集了 %1 个点。&lt;/font&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;font size=&quot;5&quot; face=&quot;MS Shell Dlg 2&quot; color=&quot;red&quot;&gt;ADM Verification Procedure Canceled.&lt;/font&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;font size=&quot;5&quot; face=&quot;MS Shell Dlg 2&quot; color=&quot;red&quot;&gt;ADM 验证过程已取消。&lt;/font&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Upper Limit </source>
        <translation>上限 </translation>
    </message>
    <message>
        <source>Lower Limit </source>
        <translation>下限 </translation>
    </message>
    <message>
        <source>IFM-ADM </source>
        <translation>IFM-ADM </translation>
    </message>
    <message>
        <source>not measured</source>
        <translation>未测量</translation>
    </message>
    <message>
        <source>%1 point(s) could not be measured (IFM-ADM is not a number) and are out of tolerance.</source>
        <translation>%1 个点无法测量（IFM-ADM 不是数字），判为超差。</translation>
    </message>
    <message>
        <source>Not measured </source>
        <translation>未测量 </translation>
    </message>
    <message>
        <source>The folder %1 for the ADM verification plot could not be made. The report will not include the plot.</source>
        <translation>无法创建 ADM 验证图的文件夹 %1。报告将不包含该图。</translation>
    </message>
    <message>
        <source>The ADM verification plot could not be saved as %1: %2. The report will not include the plot.</source>
        <translation>无法将 ADM 验证图保存为 %1：%2。报告将不包含该图。</translation>
    </message>
</context>
<context>
    <name>AdmVrfResultClass</name>
    <message>
        <source>ADM Verification Result</source>
        <translation>ADM 验证结果</translation>
    </message>
    <message>
        <source>Add Notes</source>
        <translation>添加备注</translation>
    </message>
</context>
<context>
    <name>AdmVrfWzd</name>
    <message>
        <source>ADM Verification Wizard</source>
        <translation>ADM 验证向导</translation>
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
        <source>Finish/Report</source>
        <translation>完成/报告</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Stopping the tracker&apos;s running task</source>
        <translation>正在停止跟踪仪正在运行的任务</translation>
    </message>
    <message>
        <source>The tracker may still be homing.</source>
        <translation>跟踪仪可能仍在归位。</translation>
    </message>
</context>
<context>
    <name>AdmWizard</name>
    <message>
        <source>Choose how the points are taken: &quot;Pick Stable Point&quot; or &quot;Pick Manually&quot;.</source>
        <translation>请选择采点方式：“采集稳定点”或“手动采点”。</translation>
    </message>
</context>
<context>
    <name>BbAlignPage</name>
    <message>
        <source>Azimuth(deg)</source>
        <translation>方位角(度)</translation>
    </message>
    <message>
        <source>Elevation(deg)</source>
        <translation>俯仰角(度)</translation>
    </message>
    <message>
        <source>Distance(%1)</source>
        <translation>距离(%1)</translation>
    </message>
    <message>
        <source>Coordinate X(%1)</source>
        <translation>坐标 X(%1)</translation>
    </message>
    <message>
        <source>Coordinate Y(%1)</source>
        <translation>坐标 Y(%1)</translation>
    </message>
    <message>
        <source>Coordinate Z(%1)</source>
        <translation>坐标 Z(%1)</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>采点</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Taking Tracker Inside Alignment</source>
        <translation>正在进行跟踪仪内侧对准</translation>
    </message>
    <message>
        <source>Tracker inside alignment: divAZ = %1</source>
        <translation>跟踪仪内侧对准: divAZ = %1</translation>
    </message>
    <message>
        <source>Tracker inside alignment: divEL = %1</source>
        <translation>跟踪仪内侧对准: divEL = %1</translation>
    </message>
    <message>
        <source>Tracker inside alignment: Divergence Verified ---&gt; TRUE</source>
        <translation>跟踪仪内侧对准: 偏差验证 ---&gt; 通过</translation>
    </message>
    <message>
        <source>Tracker inside alignment: Divergence Verified ---&gt; FALSE</source>
        <translation>跟踪仪内侧对准: 偏差验证 ---&gt; 未通过</translation>
    </message>
    <message>
        <source>Tracker scalebar alignment: Divergence Verified ---&gt; TRUE</source>
        <translation>跟踪仪标尺对准: 偏差验证 ---&gt; 通过</translation>
    </message>
    <message>
        <source>Tracker scalebar alignment: Divergence Verified ---&gt; FALSE</source>
        <translation>跟踪仪标尺对准: 偏差验证 ---&gt; 未通过</translation>
    </message>
    <message>
        <source>Taking Tracker Outside Alignment</source>
        <translation>正在进行跟踪仪外侧对准</translation>
    </message>
    <message>
        <source>Tracker Outside Alignment: divAZ = %1</source>
        <translation>跟踪仪外侧对准: divAZ = %1</translation>
    </message>
    <message>
        <source>Tracker Outside Alignment: divEL = %1</source>
        <translation>跟踪仪外侧对准: divEL = %1</translation>
    </message>
    <message>
        <source>Tracker outside alignment: Divergence Verified ---&gt; TRUE</source>
        <translation>跟踪仪外侧对准: 偏差验证 ---&gt; 通过</translation>
    </message>
    <message>
        <source>Tracker outside alignment: Divergence Verified ---&gt; FALSE</source>
        <translation>跟踪仪外侧对准: 偏差验证 ---&gt; 未通过</translation>
    </message>
</context>
<context>
    <name>BbMeasurePage</name>
    <message>
        <source>Taking Outside Target Measurement</source>
        <translation>正在进行外侧靶标测量</translation>
    </message>
    <message>
        <source>Taking Outside Target Measurement: Distance between targets : %1</source>
        <translation>正在进行外侧靶标测量: 靶标间距离 : %1</translation>
    </message>
    <message>
        <source>Taking Outside Target Measurement: RMS Distance %1</source>
        <translation>正在进行外侧靶标测量: 距离 RMS %1</translation>
    </message>
    <message>
        <source>Outside Distance Measurement</source>
        <translation>外侧距离测量</translation>
    </message>
    <message>
        <source>Coordinate X(%1)</source>
        <translation>坐标 X(%1)</translation>
    </message>
    <message>
        <source>Coordinate Y(%1)</source>
        <translation>坐标 Y(%1)</translation>
    </message>
    <message>
        <source>Coordinate Z(%1)</source>
        <translation>坐标 Z(%1)</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>采点</translation>
    </message>
    <message>
        <source>Pick 1 %1</source>
        <translation>采点 1 %1</translation>
    </message>
    <message>
        <source>TARGET #1</source>
        <translation>靶标 #1</translation>
    </message>
    <message>
        <source>TARGET #2</source>
        <translation>靶标 #2</translation>
    </message>
    <message>
        <source>Pick %1 %2</source>
        <translation>采点 %1 %2</translation>
    </message>
    <message>
        <source>RMS Value</source>
        <translation>RMS 值</translation>
    </message>
    <message>
        <source>Start Over 0.5&quot; SMR</source>
        <translation>重新开始 0.5&quot; 靶球</translation>
    </message>
    <message>
        <source>Start Over 7/8&quot; SMR</source>
        <translation>重新开始 7/8&quot; 靶球</translation>
    </message>
    <message>
        <source>Start Over 1.5&quot; SMR</source>
        <translation>重新开始 1.5&quot; 靶球</translation>
    </message>
    <message>
        <source>%1 Done</source>
        <translation>%1 完成</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Taking Inside Target Measurement</source>
        <translation>正在进行内侧靶标测量</translation>
    </message>
    <message>
        <source>Taking Inside Target Measurement: Distance between targets : %1</source>
        <translation>正在进行内侧靶标测量: 靶标间距离 : %1</translation>
    </message>
    <message>
        <source>Taking Inside Target Measurement: RMS Distance : %1</source>
        <translation>正在进行内侧靶标测量: 距离 RMS : %1</translation>
    </message>
    <message>
        <source>Inside Distance Measurement</source>
        <translation>内侧距离测量</translation>
    </message>
</context>
<context>
    <name>BbPages</name>
    <message>
        <source>Sending the tracker home</source>
        <translation>正在使跟踪仪归位</translation>
    </message>
    <message>
        <source>Bring the SMR to the birdbath by hand.</source>
        <translation>请手动将靶球放到鸟巢。</translation>
    </message>
    <message>
        <source>Reading the captured points</source>
        <translation>正在读取采集的点</translation>
    </message>
    <message>
        <source>Points taken arrive once the tracker answers again.</source>
        <translation>跟踪仪再次响应后，已采集的点将会到达。</translation>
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
        <translation>正在读取跟踪仪的实时数据</translation>
    </message>
    <message>
        <source>The readings are not updated until the tracker answers again.</source>
        <translation>在跟踪仪再次响应之前，读数不会更新。</translation>
    </message>
</context>
<context>
    <name>BbPickForm</name>
    <message>
        <source>TARGET #1</source>
        <translation>靶标 #1</translation>
    </message>
    <message>
        <source>TARGET #2</source>
        <translation>靶标 #2</translation>
    </message>
    <message>
        <source>REALTIME INFO</source>
        <translation>实时信息</translation>
    </message>
    <message>
        <source>Target 1</source>
        <translation>靶标 1</translation>
    </message>
    <message>
        <source>Target 2</source>
        <translation>靶标 2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Cannot perform ADM Verification for an Tessol-Tracker.</source>
        <translation>Tessol-Tracker 无法执行 ADM 验证。</translation>
    </message>
</context>
<context>
    <name>PlotWidget</name>
    <message>
        <source>there is no picture to save</source>
        <translation>没有可保存的图片</translation>
    </message>
    <message>
        <source>the picture could not be encoded</source>
        <translation>无法对图片进行编码</translation>
    </message>
</context>
<context>
    <name>SMRCheckBB</name>
    <message>
        <source>0°</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>90°</source>
        <translation>90°</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>270°</source>
        <translation>270°</translation>
    </message>
    <message>
        <source>20° (L)</source>
        <translation>20° (左)</translation>
    </message>
    <message>
        <source>20° (R)</source>
        <translation>20° (右)</translation>
    </message>
    <message>
        <source>Pick at %1</source>
        <translation>在 %1 采点</translation>
    </message>
</context>
<context>
    <name>SMRCheckBBAway</name>
    <message>
        <source>Pick at 3 Meter</source>
        <translation>在 3 米处采点</translation>
    </message>
</context>
<context>
    <name>SMRCheckInputInfo</name>
    <message>
        <source>SMR Check Input Information - Step 1/4.</source>
        <translation>靶球检查输入信息 - 第 1/4 步。</translation>
    </message>
    <message>
        <source>1.5 Inch</source>
        <translation>1.5 英寸</translation>
    </message>
    <message>
        <source>0.5 Inch</source>
        <translation>0.5 英寸</translation>
    </message>
    <message>
        <source>7/8 Inch</source>
        <translation>7/8 英寸</translation>
    </message>
    <message>
        <source>Enter the SMR serial number to go on.</source>
        <translation>请输入 SMR 序列号以继续。</translation>
    </message>
</context>
<context>
    <name>SMRCheckResult</name>
    <message>
        <source>SMR Check Result - Step 4/4</source>
        <translation>靶球检查结果 - 第 4/4 步</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>无</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;Tracker System Check : SMR Quality Check.&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;跟踪仪系统检查 : 靶球质量检查。&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;table border=&quot;1&quot;&gt;&lt;tr&gt;&lt;th&gt;SMR SN/Size&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;table border=&quot;1&quot;&gt;&lt;tr&gt;&lt;th&gt;靶球序列号/尺寸&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>&lt;/td&gt;&lt;/tr&gt;</source>
        <translation>&lt;/td&gt;&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;ADM Intensity (6 points) at BB&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;鸟巢处 ADM 光强 (6 点)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;0 degrees (x, y, z)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;0 度 (x, y, z)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;90 degrees (x, y, z)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;90 度 (x, y, z)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;180 degrees (x, y, z)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;180 度 (x, y, z)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;270 degrees (x, y, z)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;270 度 (x, y, z)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;20 Left degrees (x, y, z)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;左 20 度 (x, y, z)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>&lt;tr&gt;&lt;th&gt;20 Right degrees (x, y, z)&lt;/th&gt;&lt;td&gt;</source>
        <translation>&lt;tr&gt;&lt;th&gt;右 20 度 (x, y, z)&lt;/th&gt;&lt;td&gt;</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>&lt;/table&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;/table&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>SMRCheckWzd</name>
    <message>
        <source>SMR Check Wizard</source>
        <translation>靶球检查向导</translation>
    </message>
    <message>
        <source>SMR Chacking Wizard</source>
        <translation>靶球检查向导</translation>
    </message>
    <message>
        <source>Finish/Report</source>
        <translation>完成/报告</translation>
    </message>
</context>
<context>
    <name>SmrCheckPickPage</name>
    <message>
        <source>REALTIME INFO</source>
        <translation>实时信息</translation>
    </message>
    <message>
        <source>ADM Intensity</source>
        <translation>ADM 光强</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>采点</translation>
    </message>
    <message>
        <source>Pick Done</source>
        <translation>采点完成</translation>
    </message>
    <message>
        <source>Stopping the capture</source>
        <translation>停止数据采集</translation>
    </message>
    <message>
        <source>The tracker may go on capturing until the next measurement.</source>
        <translation>在下一次测量之前，跟踪仪可能仍在继续采集。</translation>
    </message>
</context>
<context>
    <name>admvfrintro</name>
    <message>
        <source>ADM Verification Introduction</source>
        <translation>ADM 验证简介</translation>
    </message>
</context>
<context>
    <name>admvfrintroClass</name>
    <message>
        <source>ADM Verification Introduction</source>
        <translation>ADM 验证简介</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body&gt;
&lt;p&gt;&lt;span style=&quot; font-size:12pt; font-weight:600; color:#000000;&quot;&gt;This procedure checks ADM Calibration result.&lt;/span&gt;&lt;/p&gt;
&lt;p&gt;&lt;span style=&quot; font-size:12pt; font-weight:600; color:#000000;&quot;&gt;Collect points at different distances from the Tracker and observe the difference between ADM distance and IFM distance.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body&gt;
&lt;p&gt;&lt;span style=&quot; font-size:12pt; font-weight:600; color:#000000;&quot;&gt;本过程检查 ADM 校准结果。&lt;/span&gt;&lt;/p&gt;
&lt;p&gt;&lt;span style=&quot; font-size:12pt; font-weight:600; color:#000000;&quot;&gt;在距跟踪仪不同距离处采点，观察 ADM 距离与 IFM 距离之差。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>To take a point when the target is stationary</source>
        <translation>在靶标静止时采点</translation>
    </message>
    <message>
        <source>Pick Stable Point</source>
        <translation>采集稳定点</translation>
    </message>
    <message>
        <source>Pick Manually</source>
        <translation>手动采点</translation>
    </message>
</context>
<context>
    <name>bbMeasOutClass</name>
    <message>
        <source>Birdbath Outside Distance Measurement</source>
        <translation>鸟巢外侧距离测量</translation>
    </message>
    <message>
        <source>Take Outside Measurement</source>
        <translation>进行外侧测量</translation>
    </message>
</context>
<context>
    <name>bbPreintrowzd</name>
    <message>
        <source>Tracker Birdbath Calibration</source>
        <translation>跟踪仪鸟巢校准</translation>
    </message>
    <message>
        <source>Choose at least one SMR size to calibrate.</source>
        <translation>请至少选择一种要校准的SMR尺寸。</translation>
    </message>
</context>
<context>
    <name>bbPreintrowzdClass</name>
    <message>
        <source>Birdbath Calibration</source>
        <translation>鸟巢校准</translation>
    </message>
    <message>
        <source>Tracker Birdbath Calibration can be done in two methods.</source>
        <translation>跟踪仪鸟巢校准有两种方法。</translation>
    </message>
    <message>
        <source>1. Use the conventional way of setting up the Tracker along with two stable nests.</source>
        <translation>1. 采用常规方法，将跟踪仪与两个稳固的靶座一起布置。</translation>
    </message>
    <message>
        <source>2. Use the ZEM standard Scalebar  and the nests at a known distance.</source>
        <translation>2. 使用 ZEM 标准标尺及其上已知距离的靶座。</translation>
    </message>
    <message>
        <source>Choose either Conventional or Scalebar method to proceed. </source>
        <translation>请选择常规方法或标尺方法继续。</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Conventional Method</source>
        <translation>常规方法</translation>
    </message>
    <message>
        <source>Scale Bar Method</source>
        <translation>标尺方法</translation>
    </message>
    <message>
        <source>1.5 Inch SMR</source>
        <translation>1.5 英寸靶球</translation>
    </message>
    <message>
        <source>0.5 Inch SMR</source>
        <translation>0.5 英寸靶球</translation>
    </message>
    <message>
        <source>0.875 Inch SMR</source>
        <translation>0.875 英寸靶球</translation>
    </message>
</context>
<context>
    <name>bbaligncommentsClass</name>
    <message>
        <source>Birdbath SetUp</source>
        <translation>鸟巢布置</translation>
    </message>
    <message>
        <source>Birdbath Inside Alignment</source>
        <translation>鸟巢内侧对准</translation>
    </message>
    <message>
        <source>Now you are now going to do the Tracker inside alignment. Please follow the steps below: </source>
        <translation>现在将进行跟踪仪内侧对准。请按以下步骤操作：</translation>
    </message>
    <message>
        <source>1. Turn OFF the servo.</source>
        <translation>1. 关闭伺服。</translation>
    </message>
    <message>
        <source>2. Move Tracker insde the target nests, as shown in Tracker Position 2.</source>
        <translation>2. 如“跟踪仪位置 2”所示，将跟踪仪移到两个靶座之间（内侧）。</translation>
    </message>
    <message>
        <source>3. Align the tracker with the targets.</source>
        <translation>3. 将跟踪仪与靶标对准。</translation>
    </message>
    <message>
        <source>4. Once the mechanical alignment is done, turn ON the servo.</source>
        <translation>4. 机械对准完成后，打开伺服。</translation>
    </message>
    <message>
        <source>5. To proceed with alignment, click &apos;Next&apos;.</source>
        <translation>5. 单击“下一步”继续对准。</translation>
    </message>
</context>
<context>
    <name>bbinputdist</name>
    <message>
        <source>Enter Scalebar Length</source>
        <translation>输入标尺长度</translation>
    </message>
    <message>
        <source>Enter the scale bar length as a positive number of millimeters.</source>
        <translation>请以毫米为单位输入一个正数作为标尺长度。</translation>
    </message>
</context>
<context>
    <name>bbinputdistClass</name>
    <message>
        <source>Birdbath Outside Distance</source>
        <translation>鸟巢外侧距离</translation>
    </message>
    <message>
        <source>You have chosen to do the Birdbath calibration using scale bar. Enter the known length of scale bar in the below provided edit box. Make sure the value is in millimeter. </source>
        <translation>您已选择使用标尺进行鸟巢校准。请在下方编辑框中输入标尺的已知长度，单位必须为毫米。</translation>
    </message>
    <message>
        <source>Enter Scalebar Length(mm)</source>
        <translation>输入标尺长度(mm)</translation>
    </message>
</context>
<context>
    <name>bbintropageClass</name>
    <message>
        <source>Birdbath SetUp</source>
        <translation>鸟巢布置</translation>
    </message>
    <message>
        <source>Birdbath Setup Introduction</source>
        <translation>鸟巢布置简介</translation>
    </message>
    <message>
        <source>During Birdbath Calibration, you will move the tracker in two different positions. Please follow the instructions below:</source>
        <translation>在鸟巢校准过程中，需要将跟踪仪分别放在两个不同的位置。请按以下说明操作：</translation>
    </message>
    <message>
        <source>1. Turn OFF the servo.</source>
        <translation>1. 关闭伺服。</translation>
    </message>
    <message>
        <source>2. Move Tracker outside the target nests, as shown in Tracker Position 1.</source>
        <translation>2. 如“跟踪仪位置 1”所示，将跟踪仪移到两个靶座之外（外侧）。</translation>
    </message>
    <message>
        <source>3. Align the tracker with the targets.</source>
        <translation>3. 将跟踪仪与靶标对准。</translation>
    </message>
    <message>
        <source>4. Once the mechanical alignment is done, turn ON the servo.</source>
        <translation>4. 机械对准完成后，打开伺服。</translation>
    </message>
    <message>
        <source>5. To proceed with alignment, click &apos;Next&apos;.</source>
        <translation>5. 单击“下一步”继续对准。</translation>
    </message>
</context>
<context>
    <name>bbintropagewzd</name>
    <message>
        <source>Birdbath Calibration at: </source>
        <translation>鸟巢校准时间: </translation>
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
        <source>Air Pressure-mm/Hg : </source>
        <translation>气压-mm/Hg : </translation>
    </message>
    <message>
        <source>No Weather Station Attached</source>
        <translation>未连接气象站</translation>
    </message>
</context>
<context>
    <name>bbresultwzd</name>
    <message>
        <source>Birdbath Result</source>
        <translation>鸟巢校准结果</translation>
    </message>
    <message>
        <source>Click the &apos;Finish&apos; button to update the PRM file with Birdbath coefficient. </source>
        <translation>单击“完成”按钮，用鸟巢系数更新 PRM 文件。</translation>
    </message>
    <message>
        <source>Or click &apos;Cancel&apos; button to discard this calibration result.</source>
        <translation>或单击“取消”按钮放弃本次校准结果。</translation>
    </message>
    <message>
        <source>1.5&quot; SMR Outside Distance</source>
        <translation>1.5&quot; 靶球外侧距离</translation>
    </message>
    <message>
        <source>1.5&quot; SMR Inside Distance</source>
        <translation>1.5&quot; 靶球内侧距离</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>差值</translation>
    </message>
    <message>
        <source>0.5&quot; SMR Outside Distance</source>
        <translation>0.5&quot; 靶球外侧距离</translation>
    </message>
    <message>
        <source>0.5&quot; SMR Inside Distance</source>
        <translation>0.5&quot; 靶球内侧距离</translation>
    </message>
    <message>
        <source>7/8&quot; SMR Outside Distance</source>
        <translation>7/8&quot; 靶球外侧距离</translation>
    </message>
    <message>
        <source>7/8&quot; SMR Inside Distance</source>
        <translation>7/8&quot; 靶球内侧距离</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Add Notes</source>
        <translation>添加备注</translation>
    </message>
    <message>
        <source>Birdbath Calibration Result</source>
        <translation>鸟巢校准结果</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>误差</translation>
    </message>
    <message>
        <source>%1 Current BB Distance</source>
        <translation>%1 当前鸟巢距离</translation>
    </message>
    <message>
        <source>%1 Estimated BB Distance</source>
        <translation>%1 估算鸟巢距离</translation>
    </message>
    <message>
        <source>Outside Distance : %1</source>
        <translation>外侧距离 : %1</translation>
    </message>
    <message>
        <source>Inside Distance : %1</source>
        <translation>内侧距离 : %1</translation>
    </message>
    <message>
        <source>Outside Distance (0.5&quot;): %1</source>
        <translation>外侧距离 (0.5&quot;): %1</translation>
    </message>
    <message>
        <source>Inside Distance (0.5&quot;) : %1</source>
        <translation>内侧距离 (0.5&quot;) : %1</translation>
    </message>
    <message>
        <source>Outside Distance (7/8&quot;): %1</source>
        <translation>外侧距离 (7/8&quot;): %1</translation>
    </message>
    <message>
        <source>Inside Distance (7/8&quot;): %1</source>
        <translation>内侧距离 (7/8&quot;): %1</translation>
    </message>
    <message>
        <source>Current Birdbath Distance : %1</source>
        <translation>当前鸟巢距离 : %1</translation>
    </message>
    <message>
        <source>Estimated Birdbath Distance : %1</source>
        <translation>估算鸟巢距离 : %1</translation>
    </message>
    <message>
        <source>Error : %1</source>
        <translation>误差 : %1</translation>
    </message>
    <message>
        <source>If the user clicked Finish Button to rewrite PRM file, in order to apply this reference value, the user has to close Quenvalis and relaunch again.</source>
        <translation>如果已单击“完成”按钮改写 PRM 文件，须关闭 Quenvalis 并重新启动，该参考值才会生效。</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;font size=&quot;5&quot; face=&quot;MS Shell Dlg 2&quot; color=&quot;black&quot;&gt;&lt;p&gt;Birdbath Calibration result is within tolerance.&lt;/p&gt;&lt;/br&gt;</source>
        <translation>&lt;html&gt;&lt;font size=&quot;5&quot; face=&quot;MS Shell Dlg 2&quot; color=&quot;black&quot;&gt;&lt;p&gt;鸟巢校准结果在公差范围内。&lt;/p&gt;&lt;/br&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;If the user clicked Finish Button to rewrite PRM file, in order to apply this reference value, the user has to close Quenvalis and relaunch again.&lt;/p&gt;</source>
        <translation>&lt;p&gt;如果已单击“完成”按钮改写 PRM 文件，须关闭 Quenvalis 并重新启动，该参考值才会生效。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;font size=&quot;5&quot; face=&quot;MS Shell Dlg 2&quot; color=&quot;red&quot;&gt;&lt;p&gt;Birdbath Calibration result is not within tolerance.&lt;/p&gt;&lt;/br&gt;</source>
        <translation>&lt;html&gt;&lt;font size=&quot;5&quot; face=&quot;MS Shell Dlg 2&quot; color=&quot;red&quot;&gt;&lt;p&gt;鸟巢校准结果超出公差范围。&lt;/p&gt;&lt;/br&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;1. Make sure the targets are aligned properly and within the Azimuth and Elevation tolerance range.&lt;/p&gt;</source>
        <translation>&lt;p&gt;1. 确保靶标已正确对准，且在方位角和俯仰角公差范围内。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;2. Take inside and outside distance measurement once again.&lt;/p&gt;</source>
        <translation>&lt;p&gt;2. 重新进行一次内侧和外侧距离测量。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;3. If the user clicked Finish Button to rewrite PRM file, in order to apply this reference value, the user has to close Quenvalis and relaunch again.&lt;/p&gt;</source>
        <translation>&lt;p&gt;3. 如果已单击“完成”按钮改写 PRM 文件，须关闭 Quenvalis 并重新启动，该参考值才会生效。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Click &apos;Finish&apos; to apply the result to the PRM file or click &apos;Cancel&apos; to discard the result&lt;/p&gt;&lt;/br&gt;&lt;/font&gt;&lt;/html&gt;</source>
        <translation>&lt;p&gt;单击“完成”将结果应用到 PRM 文件，或单击“取消”放弃该结果&lt;/p&gt;&lt;/br&gt;&lt;/font&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Birdbath Calibration Complete</source>
        <translation>鸟巢校准完成</translation>
    </message>
    <message>
        <source>Outside Distance 0.5&quot; : %1</source>
        <translation>外侧距离 0.5&quot; : %1</translation>
    </message>
    <message>
        <source>Outside Distance 7/8&quot; : %1</source>
        <translation>外侧距离 7/8&quot; : %1</translation>
    </message>
    <message>
        <source>Difference : %1</source>
        <translation>差值 : %1</translation>
    </message>
</context>
<context>
    <name>bbsbarcommentsClass</name>
    <message>
        <source>1. Picture on your left depicts the way in which Tracker should be aligned in front of ZEM standard Scalebar. </source>
        <translation>1. 左侧图片表示跟踪仪在 ZEM 标准标尺前应如何对准。</translation>
    </message>
    <message>
        <source>2. The two SMR nests at each end of the Scalebar are used to take the point measurement for calibration.</source>
        <translation>2. 标尺两端的两个靶球靶座用于校准时的点测量。</translation>
    </message>
    <message>
        <source>3. Align the Tracker such that the angle between two SMR nests and the birdbath position is about 120 degree.</source>
        <translation>3. 对准跟踪仪，使两个靶球靶座与鸟巢位置之间的夹角约为 120 度。</translation>
    </message>
    <message>
        <source>Birdbath Scale Bar Setup</source>
        <translation>鸟巢标尺布置</translation>
    </message>
    <message>
        <source>Birdbath Scalebar Alignment</source>
        <translation>鸟巢标尺对准</translation>
    </message>
</context>
<context>
    <name>bbscalebar</name>
    <message>
        <source>Azimuth(deg)</source>
        <translation>方位角(度)</translation>
    </message>
    <message>
        <source>Elevation(deg)</source>
        <translation>俯仰角(度)</translation>
    </message>
    <message>
        <source>Distance (%1)</source>
        <translation>距离 (%1)</translation>
    </message>
    <message>
        <source>Take Scale Bar Measurement</source>
        <translation>进行标尺测量</translation>
    </message>
    <message>
        <source>TARGET #1</source>
        <translation>靶标 #1</translation>
    </message>
    <message>
        <source>TARGET #2</source>
        <translation>靶标 #2</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>采点</translation>
    </message>
    <message>
        <source>Pick %1</source>
        <translation>采点 %1</translation>
    </message>
    <message>
        <source>%1: Az = %2</source>
        <translation>%1: Az = %2</translation>
    </message>
    <message>
        <source>El = %1</source>
        <translation>El = %1</translation>
    </message>
    <message>
        <source>Dist = %1</source>
        <translation>Dist = %1</translation>
    </message>
    <message>
        <source>Birdbath calibration measurement using scalebar</source>
        <translation>使用标尺的鸟巢校准测量</translation>
    </message>
    <message>
        <source>Target 2</source>
        <translation>靶标 2</translation>
    </message>
    <message>
        <source>Target 1</source>
        <translation>靶标 1</translation>
    </message>
    <message>
        <source>The measured distances do not fit the scale bar length. Check the scale bar length and pick again.</source>
        <translation>测得的距离与标尺长度不符。请检查标尺长度后重新采点。</translation>
    </message>
    <message>
        <source>%1 Done</source>
        <translation>%1 完成</translation>
    </message>
    <message>
        <source>Reading the birdbath distance the tracker holds</source>
        <translation>读取跟踪仪保存的鸟巢距离</translation>
    </message>
    <message>
        <source>Pick the scale bar again.</source>
        <translation>请重新在标尺上采点。</translation>
    </message>
</context>
<context>
    <name>bbscalebarClass</name>
    <message>
        <source>Birdbath Scale Bar Measurement</source>
        <translation>鸟巢标尺测量</translation>
    </message>
</context>
<context>
    <name>bbtrkaligninsideClass</name>
    <message>
        <source>Birdbath Tracker Inside Distance Alignment</source>
        <translation>鸟巢跟踪仪内侧距离对准</translation>
    </message>
    <message>
        <source>Birdbath Tracker Inside Alignment</source>
        <translation>鸟巢跟踪仪内侧对准</translation>
    </message>
</context>
<context>
    <name>bbtrkalignsbarwzdClass</name>
    <message>
        <source>Birdbath Tracker Scalebar Alignment</source>
        <translation>鸟巢跟踪仪标尺对准</translation>
    </message>
    <message>
        <source>ZEM Laser Tracker and Scalebar Alignment</source>
        <translation>ZEM 激光跟踪仪与标尺对准</translation>
    </message>
</context>
<context>
    <name>bbtrkalignwzdClass</name>
    <message>
        <source>Birdbath Tracker Outside Distance Alignment</source>
        <translation>鸟巢跟踪仪外侧距离对准</translation>
    </message>
    <message>
        <source>Birdbath Tracker Outside Alignment</source>
        <translation>鸟巢跟踪仪外侧对准</translation>
    </message>
</context>
<context>
    <name>bbtrkinsidewzdClass</name>
    <message>
        <source>Birdbath Inside Measurement</source>
        <translation>鸟巢内侧测量</translation>
    </message>
    <message>
        <source>Take Measurement Inside</source>
        <translation>进行内侧测量</translation>
    </message>
</context>
<context>
    <name>birdbathwzd</name>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;Operation : Birdbath Calibration.&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;操作 : 鸟巢校准。&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;table border=&quot;1&quot;&gt;&lt;tr&gt;&lt;th&gt;Scalebar Length</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;table border=&quot;1&quot;&gt;&lt;tr&gt;&lt;th&gt;标尺长度</translation>
    </message>
    <message>
        <source>&lt;/th&gt;&lt;th&gt;Measured Length</source>
        <translation>&lt;/th&gt;&lt;th&gt;测得长度</translation>
    </message>
    <message>
        <source>Difference(%1) : %2</source>
        <translation>差值(%1) : %2</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;table border=&quot;1&quot;&gt;&lt;tr&gt;&lt;th&gt;Targets Outside Distance</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;table border=&quot;1&quot;&gt;&lt;tr&gt;&lt;th&gt;靶标外侧距离</translation>
    </message>
    <message>
        <source>&lt;/th&gt;&lt;th&gt;Targets Inside Distance</source>
        <translation>&lt;/th&gt;&lt;th&gt;靶标内侧距离</translation>
    </message>
    <message>
        <source>Difference: (Outside Dist - Inside Dist)(%1) : %2</source>
        <translation>差值: (外侧距离 - 内侧距离)(%1) : %2</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;b&gt;The PRM file was not updated.&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;b&gt;PRM 文件未更新。&lt;/b&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Birdbath Calibration Wizard</source>
        <translation>鸟巢校准向导</translation>
    </message>
    <message>
        <source>Updating PRM file</source>
        <translation>正在更新 PRM 文件</translation>
    </message>
    <message>
        <source>Birdbath calibration temperature not updated: no real-time data</source>
        <translation>鸟巢校准温度未更新：无实时数据</translation>
    </message>
    <message>
        <source>Birdbath calibration temperature not updated: No Weather Station Attached</source>
        <translation>鸟巢校准温度未更新：未连接气象站</translation>
    </message>
    <message>
        <source>Birdbath calibration: the PRM file was not updated</source>
        <translation>鸟巢校准：PRM 文件未更新</translation>
    </message>
    <message>
        <source>Sending the tracker back to its nest</source>
        <translation>使跟踪仪归位到原来的靶座</translation>
    </message>
    <message>
        <source>Home the tracker from the main window.</source>
        <translation>请在主窗口中使跟踪仪归位。</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;br&gt;&lt;b&gt;Notes:&lt;/b&gt; </source>
        <translation>&lt;html&gt;&lt;br&gt;&lt;b&gt;备注：&lt;/b&gt; </translation>
    </message>
</context>
<context>
    <name>introPage</name>
    <message>
        <source>ADM Calibration Introduction</source>
        <translation>ADM 校准简介</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body&gt;
&lt;p&gt;&lt;span style=&quot; font-size:12pt; font-weight:600; color:#000000;&quot;&gt;Collect data ranging from 2m to 20m.&lt;/span&gt;&lt;/p&gt;
&lt;p&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;&lt;span style=&quot; font-size:12pt; font-weight:600; color:#000000;&quot;&gt;The recommended number of points is 5.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body&gt;
&lt;p&gt;&lt;span style=&quot; font-size:12pt; font-weight:600; color:#000000;&quot;&gt;在 2 m 到 20 m 范围内采集数据。&lt;/span&gt;&lt;/p&gt;
&lt;p&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p&gt;&lt;span style=&quot; font-size:12pt; font-weight:600; color:#000000;&quot;&gt;建议采集 5 个点。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Number of Points to Collect:</source>
        <translation>采集点数：</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>To take a point when the target is stationary</source>
        <translation>在靶标静止时采点</translation>
    </message>
    <message>
        <source>Pick Stable Point</source>
        <translation>采集稳定点</translation>
    </message>
    <message>
        <source>Pick Manually</source>
        <translation>手动采点</translation>
    </message>
</context>
<context>
    <name>smrCheckBB</name>
    <message>
        <source>SMR Check at BirdBath Position</source>
        <translation>鸟巢位置靶球检查</translation>
    </message>
    <message>
        <source>Tilting SMR Degree:</source>
        <translation>靶球倾斜角度：</translation>
    </message>
    <message>
        <source>SMR Check at BirdBath Position - Step 2/4</source>
        <translation>鸟巢位置靶球检查 - 第 2/4 步</translation>
    </message>
</context>
<context>
    <name>smrCheckBBAway</name>
    <message>
        <source>SMR Check 3 Meter Away BirdBath</source>
        <translation>距鸟巢 3 米处靶球检查</translation>
    </message>
    <message>
        <source>SMR at 3 Meter </source>
        <translation>靶球在 3 米处 </translation>
    </message>
    <message>
        <source>SMR Check at 3 Meter from BirdBath Position - Step 3/4</source>
        <translation>距鸟巢位置 3 米处靶球检查 - 第 3/4 步</translation>
    </message>
</context>
<context>
    <name>smrCheckInput</name>
    <message>
        <source>SMR Check Input Information</source>
        <translation>靶球检查输入信息</translation>
    </message>
    <message>
        <source>Enter SMR Serial Number and Choose the size</source>
        <translation>输入靶球序列号并选择尺寸</translation>
    </message>
    <message>
        <source>1.5 Inch SMR</source>
        <translation>1.5 英寸靶球</translation>
    </message>
    <message>
        <source>0.5 Inch SMR</source>
        <translation>0.5 英寸靶球</translation>
    </message>
    <message>
        <source>7/8 Inch SMR</source>
        <translation>7/8 英寸靶球</translation>
    </message>
    <message>
        <source>You have to enter SMR serial number and chose the SRM size before do SMR check. </source>
        <translation>进行靶球检查前，必须输入靶球序列号并选择靶球尺寸。</translation>
    </message>
</context>
<context>
    <name>smrCheckResult</name>
    <message>
        <source>SMR Check Result</source>
        <translation>靶球检查结果</translation>
    </message>
    <message>
        <source>Result:</source>
        <translation>结果：</translation>
    </message>
</context>
<context>
    <name>trkDialog</name>
    <message>
        <source>IFM Distance</source>
        <translation>IFM 距离</translation>
    </message>
</context>
</TS>
