<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>Stopping the tracker&apos;s task after the procedure</source>
        <translation>在程序结束后停止跟踪仪的任务</translation>
    </message>
    <message>
        <source>If the tracker still moves, use Abort Task.</source>
        <translation>如果跟踪仪仍在移动，请使用“中止任务”。</translation>
    </message>
    <message>
        <source>Reading the tracker model</source>
        <translation>读取跟踪仪型号</translation>
    </message>
    <message>
        <source>The procedure was not started; try again.</source>
        <translation>程序未启动；请重试。</translation>
    </message>
    <message>
        <source>No ZEM instrument is connected.</source>
        <translation>未连接 ZEM 仪器。</translation>
    </message>
    <message>
        <source>You are about to close Quenvalis-4. Is it Ok?</source>
        <translation>即将关闭 Quenvalis-4。确定吗？</translation>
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
    <message>
        <source>Probing accessory is not connected.</source>
        <translation>测头附件未连接。</translation>
    </message>
    <message>
        <source>Trying to connect tracker with last used IP</source>
        <translation>正在使用上次的 IP 连接跟踪仪</translation>
    </message>
    <message>
        <source>Disconnect connected ZEM tracking device</source>
        <translation>断开已连接的 ZEM 跟踪设备</translation>
    </message>
    <message>
        <source>Device connected at : </source>
        <translation>设备连接时间 : </translation>
    </message>
    <message>
        <source>You are about to disconnect ZEM Laser Tracker. Do you wish to continue?</source>
        <translation>即将断开 ZEM 激光跟踪仪。是否继续？</translation>
    </message>
    <message>
        <source>Connect to any ZEM tracking device</source>
        <translation>连接任一 ZEM 跟踪设备</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Device Disconnected at : </source>
        <translation>设备断开时间 : </translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>未连接设备</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>ZP single measure failed.</source>
        <translation>ZP 单次测量失败。</translation>
    </message>
    <message>
        <source>Home Position AZ = %1deg,  EL = %2deg and Laser Distance = %3mm
</source>
        <translation>归位点 方位角 AZ = %1度，俯仰角 EL = %2度，激光距离 = %3mm
</translation>
    </message>
    <message>
        <source>


 Full QVC started at: </source>
        <translation>


 完整 QVC 开始于: </translation>
    </message>
    <message>
        <source>One Point QVC started at: </source>
        <translation>单点 QVC 开始于: </translation>
    </message>
    <message>
        <source>Cannot perform ADM Calibration for an Tessol-Tracker.</source>
        <translation>Tessol-Tracker 无法执行 ADM 校准。</translation>
    </message>
    <message>
        <source>Birdbath Calibration started at: </source>
        <translation>鸟巢校准开始于: </translation>
    </message>
    <message>
        <source>Persistent level frame has been identified. Would you like to apply this history frame? Choose &apos;Cancel&apos; if ZEM Laser Tracker has been physically moved!</source>
        <translation>已找到保存的水平坐标系。是否应用该历史坐标系？如果 ZEM 激光跟踪仪已被移动过，请选择“取消”！</translation>
    </message>
    <message>
        <source>Cannot perform ADM Verification for an Tessol-Tracker.</source>
        <translation>Tessol-Tracker 无法执行 ADM 验证。</translation>
    </message>
    <message>
        <source>Please disconnect ZEM Laser Tracker to perform PRM recovery operation!</source>
        <translation>请先断开 ZEM 激光跟踪仪，再执行 PRM 恢复操作！</translation>
    </message>
    <message>
        <source>Select stored PRM file of ZEM Laser Tracker. It will be in the USB memory stick provided by ZEM. This PRM file alone should be used for recovery process!</source>
        <translation>请选择 ZEM 激光跟踪仪保存的 PRM 文件，它位于 ZEM 提供的 U 盘中。恢复时只能使用该 PRM 文件！</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Bring the tracking device to its Home position</source>
        <translation>使跟踪设备回到归位点</translation>
    </message>
    <message>
        <source>Ctrl+M</source>
        <translation>Ctrl+M</translation>
    </message>
    <message>
        <source>Open Home Manager</source>
        <translation>打开归位点管理器</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <source>Hide Quenvalis application window</source>
        <translation>隐藏 Quenvalis 程序窗口</translation>
    </message>
    <message>
        <source>Show Quenvalis application window</source>
        <translation>显示 Quenvalis 程序窗口</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>退出程序</translation>
    </message>
    <message>
        <source>Ctrl+Alt+S</source>
        <translation>Ctrl+Alt+S</translation>
    </message>
    <message>
        <source>Switch Coordinates</source>
        <translation>切换坐标</translation>
    </message>
    <message>
        <source>System and Configuration</source>
        <translation>系统与配置</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>Open Diagnosis window</source>
        <translation>打开诊断窗口</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>Start ADM Calibration</source>
        <translation>开始 ADM 校准</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Q</source>
        <translation>Ctrl+Shift+Q</translation>
    </message>
    <message>
        <source>Start Quick Volumentric Calibration</source>
        <translation>开始快速空间校准</translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation>Ctrl+B</translation>
    </message>
    <message>
        <source>Start Birdbath Calibration</source>
        <translation>开始鸟巢校准</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>Take Sigma Measurement</source>
        <translation>进行 Sigma 测量</translation>
    </message>
    <message>
        <source>Ctrl+Shift+D</source>
        <translation>Ctrl+Shift+D</translation>
    </message>
    <message>
        <source>Take Dynamic Measurement</source>
        <translation>进行动态测量</translation>
    </message>
    <message>
        <source>Ctrl+Shift+A</source>
        <translation>Ctrl+Shift+A</translation>
    </message>
    <message>
        <source>Take Diagnostic Data</source>
        <translation>采集诊断数据</translation>
    </message>
    <message>
        <source>Take Dynamic Diagnostic Measurement</source>
        <translation>进行动态诊断测量</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Start TTL Data Collection</source>
        <translation>开始 TTL 数据采集</translation>
    </message>
    <message>
        <source>Ctrl+Shift+G</source>
        <translation>Ctrl+Shift+G</translation>
    </message>
    <message>
        <source>Take Static Measurement</source>
        <translation>进行静态测量</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Generate Report</source>
        <translation>生成报告</translation>
    </message>
    <message>
        <source>About the ZEM tracking device</source>
        <translation>关于 ZEM 跟踪设备</translation>
    </message>
    <message>
        <source>About PRM Recovery</source>
        <translation>关于 PRM 恢复</translation>
    </message>
    <message>
        <source>About Quenvalis Software</source>
        <translation>关于 Quenvalis 软件</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Start One Point QVC</source>
        <translation>开始单点 QVC</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>Start ADM Calibration Verification</source>
        <translation>开始 ADM 校准验证</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Start Front-Back Sight Check</source>
        <translation>开始前后视检查</translation>
    </message>
    <message>
        <source>Choose options to enable or disable for the normal user</source>
        <translation>选择对普通用户启用或禁用的功能</translation>
    </message>
    <message>
        <source>Logon to access administrator previlages</source>
        <translation>登录以获取管理员权限</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Operate as a Normal User</source>
        <translation>以普通用户身份操作</translation>
    </message>
    <message>
        <source>Open Probe Tip-offset calibration dialog</source>
        <translation>打开测头针尖偏置校准对话框</translation>
    </message>
    <message>
        <source>Perform Virtual Level</source>
        <translation>执行虚拟水平</translation>
    </message>
    <message>
        <source>Open Language Settings</source>
        <translation>打开语言设置</translation>
    </message>
    <message>
        <source> (ID %1)</source>
        <translation> (ID %1)</translation>
    </message>
    <message>
        <source> (%0)</source>
        <translation> (%0)</translation>
    </message>
    <message>
        <source> Utility</source>
        <translation> 维护模式</translation>
    </message>
    <message>
        <source>Wireless loopback: PRESENT</source>
        <translation>无线回环：存在</translation>
    </message>
    <message>
        <source>Wireless loopback: NOT PRESENT<byte value="xd"/>
</source>
        <translation>无线回环：不存在<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Unknown issue with setting only IFM mode. Please try again later.</source>
        <translation>设置仅 IFM 模式时出现未知问题，请稍后重试。</translation>
    </message>
    <message>
        <source>Only IFM Mode Enabled.</source>
        <translation>已启用仅 IFM 模式。</translation>
    </message>
    <message>
        <source>QFileDialog::getExistingDirectory()</source>
        <translation>选择目录</translation>
    </message>
    <message>
        <source>You are already running in Administrator mode.</source>
        <translation>当前已处于管理员模式。</translation>
    </message>
    <message>
        <source>Authentication failure. Try again with correct Username and Password.</source>
        <translation>身份验证失败。请使用正确的用户名和密码重试。</translation>
    </message>
    <message>
        <source>You should be an administrator to choose custom actions.</source>
        <translation>只有管理员才能选择自定义功能。</translation>
    </message>
    <message>
        <source>This calibration is not enabled for normal users. Log in as administrator, or ask an administrator to choose it in &quot;Custom Selection&quot;.</source>
        <translation>此校准未对普通用户开放。请以管理员身份登录，或请管理员在“自定义选择”中启用。</translation>
    </message>
    <message>
        <source>You need to perform &apos;Virtual Level&apos; before using the probing accessory!</source>
        <translation>使用测头附件前，须先执行“虚拟水平”！</translation>
    </message>
    <message>
        <source>Virtual Level frame is already enabled. Please restart Quenvalis to do Full QVC!</source>
        <translation>虚拟水平坐标系已启用。请重新启动 Quenvalis 后再进行完整 QVC！</translation>
    </message>
    <message>
        <source>Virtual Level frame is already enabled. Please restart Quenvalis to do One Point QVC!</source>
        <translation>虚拟水平坐标系已启用。请重新启动 Quenvalis 后再进行单点 QVC！</translation>
    </message>
    <message>
        <source>The tracker&apos;s ID could not be read, so its log could not be opened. Nothing of this connection is logged.</source>
        <translation>无法读取跟踪仪的 ID，因此无法打开其日志。本次连接不会记录任何内容。</translation>
    </message>
    <message>
        <source>The tracker log &quot;%1&quot; could not be opened. Nothing of this connection is logged.</source>
        <translation>无法打开跟踪仪日志“%1”。本次连接不会记录任何内容。</translation>
    </message>
    <message>
        <source>Error code %1.</source>
        <translation>错误代码 %1。</translation>
    </message>
    <message>
        <source>The tracker could not be connected.
%1</source>
        <translation>无法连接跟踪仪。
%1</translation>
    </message>
    <message>
        <source>The settings could not be saved in &quot;%1&quot;. Check that the file and its folder can be written and that the disk is not full; until then, changed settings are lost when Quenvalis-4 ends.</source>
        <translation>无法在“%1”中保存设置。请检查该文件及其文件夹是否可写、磁盘是否已满；在此之前，Quenvalis-4 退出时更改的设置将丢失。</translation>
    </message>
    <message>
        <source>Probe</source>
        <translation>测头</translation>
    </message>
    <message>
        <source>Start Demo Simulation</source>
        <translation>开始演示模拟</translation>
    </message>
    <message>
        <source>Stop Demo Simulation</source>
        <translation>停止演示模拟</translation>
    </message>
    <message>
        <source>Parameter File Directory...</source>
        <translation>参数文件目录...</translation>
    </message>
    <message>
        <source>The camera mode could not be switched off.</source>
        <translation>无法关闭相机模式。</translation>
    </message>
    <message>
        <source>The tracker&apos;s model could not be read: the accessory commands stay off.</source>
        <translation>无法读取跟踪仪型号：附件命令保持关闭。</translation>
    </message>
    <message>
        <source>The tracker&apos;s IP address could not be read: the last used address is kept.</source>
        <translation>无法读取跟踪仪的 IP 地址：保留上次使用的地址。</translation>
    </message>
    <message>
        <source>The tracker mode could not be set.</source>
        <translation>无法设置跟踪仪模式。</translation>
    </message>
    <message>
        <source>The SMR ADM offset could not be set.</source>
        <translation>无法设置靶球 ADM 偏移。</translation>
    </message>
    <message>
        <source>The IFM-only mode could not be switched off.</source>
        <translation>无法关闭仅 IFM 模式。</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>untitled (*.csv)</source>
        <translation>未命名 (*.csv)</translation>
    </message>
    <message>
        <source>Reading the level frame</source>
        <translation>正在读取水平坐标系</translation>
    </message>
    <message>
        <source>Reading the tracker ID</source>
        <translation>正在读取跟踪仪 ID</translation>
    </message>
    <message>
        <source>The virtual level is applied, but its frame is not stored for later use.</source>
        <translation>虚拟水平已应用，但其水平坐标系未保存，以后无法再次使用。</translation>
    </message>
    <message>
        <source>The position shown is the last one read.</source>
        <translation>显示的位置是最后一次读取到的位置。</translation>
    </message>
    <message>
        <source>Switching the tracker to SI units</source>
        <translation>正在将跟踪仪切换为国际单位制</translation>
    </message>
    <message>
        <source>Switching the tracker out of SI units</source>
        <translation>正在将跟踪仪切换出国际单位制</translation>
    </message>
    <message>
        <source>Reading the tracker&apos;s live data</source>
        <translation>正在读取跟踪仪的实时数据</translation>
    </message>
    <message>
        <source>The accessory&apos;s model could not be read: the accessory commands stay as they were.</source>
        <translation>无法读取附件型号：附件命令保持不变。</translation>
    </message>
    <message>
        <source>The tracker ID could not be read: no stored level frame is offered, the tracker is levelled anew.</source>
        <translation>无法读取跟踪仪 ID：不提供已保存的水平坐标系，将重新对跟踪仪进行虚拟水平。</translation>
    </message>
    <message>
        <source>Homing the tracker after the beam was lost</source>
        <translation>光束丢失后使跟踪仪归位</translation>
    </message>
    <message>
        <source>Home Position : %1
</source>
        <translation>归位点：%1
</translation>
    </message>
    <message>
        <source>Reading the home position for the log</source>
        <translation>读取用于日志的归位点</translation>
    </message>
    <message>
        <source>The log shows it as &quot;%1&quot;.</source>
        <translation>日志中显示为“%1”。</translation>
    </message>
    <message>
        <source>The home was aborted: the procedure waiting for it was not started.</source>
        <translation>归位已中止：等待归位的程序未启动。</translation>
    </message>
    <message>
        <source>The tracker reported that the task failed without giving a reason.</source>
        <translation>跟踪仪报告任务失败，但未给出原因。</translation>
    </message>
    <message>
        <source>The task was aborted before it finished.</source>
        <translation>任务在完成前已被中止。</translation>
    </message>
    <message>
        <source>The tracker&apos;s ID could not be read: the disconnection is not in its log.</source>
        <translation>无法读取跟踪仪的 ID：断开连接未记入其日志。</translation>
    </message>
    <message>
        <source>The tracker log &quot;%1&quot; could not be opened: the disconnection is not in it.</source>
        <translation>无法打开跟踪仪日志“%1”：断开连接未记入其中。</translation>
    </message>
    <message>
        <source>The parameter file directory could not be stored. The next connection uses the directory stored before.</source>
        <translation>无法保存参数文件目录。下次连接将使用之前保存的目录。</translation>
    </message>
    <message>
        <source>the home</source>
        <translation>归位</translation>
    </message>
    <message>
        <source>the accessory search</source>
        <translation>附件搜索</translation>
    </message>
    <message>
        <source>the probe measurement</source>
        <translation>测头测量</translation>
    </message>
    <message>
        <source>the virtual level</source>
        <translation>虚拟水平</translation>
    </message>
    <message>
        <source>task %1</source>
        <translation>任务 %1</translation>
    </message>
    <message>
        <source>The tracker ended %1 without reporting whether it succeeded. The program no longer waits for it: start it again if it is still needed.</source>
        <translation>跟踪仪结束了%1，但未报告其是否成功。程序不再等待它：如仍需要，请重新启动。</translation>
    </message>
    <message>
        <source>The tracker does not answer whether it still runs %1. The program no longer waits for it: check the tracker&apos;s cable and power, then disconnect it and connect it again.</source>
        <translation>跟踪仪没有回答它是否仍在运行%1。程序不再等待它：请检查跟踪仪的电缆和电源，然后断开连接并重新连接。</translation>
    </message>
    <message>
        <source>The tracker did not take the abort and may still run the task: the program no longer waits for it.</source>
        <translation>跟踪仪没有接受中止，可能仍在运行该任务：程序不再等待它。</translation>
    </message>
</context>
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
    <message>
        <source>%0/Quenvalis-4.ini</source>
        <translation>%0/Quenvalis-4.ini</translation>
    </message>
    <message>
        <source>%0/translations/quenvalis_zh_CN.qm</source>
        <translation>%0/translations/quenvalis_zh_CN.qm</translation>
    </message>
    <message>
        <source>%0/translations/qtbase_zh_CN.qm</source>
        <translation>%0/translations/qtbase_zh_CN.qm</translation>
    </message>
    <message>
        <source>%0/translations/qt_spanish.qm</source>
        <translation>%0/translations/qt_spanish.qm</translation>
    </message>
    <message>
        <source>%0/translations/qt_french</source>
        <translation>%0/translations/qt_french</translation>
    </message>
    <message>
        <source>%0/translations/qt_german</source>
        <translation>%0/translations/qt_german</translation>
    </message>
    <message>
        <source>%0/translations/qt_japanese</source>
        <translation>%0/translations/qt_japanese</translation>
    </message>
    <message>
        <source>%0/translations/qt_arabic</source>
        <translation>%0/translations/qt_arabic</translation>
    </message>
    <message>
        <source>%0/translations/qt_traditional_chinese</source>
        <translation>%0/translations/qt_traditional_chinese</translation>
    </message>
    <message>
        <source>%0/translations/qt_portuguese</source>
        <translation>%0/translations/qt_portuguese</translation>
    </message>
</context>
<context>
    <name>woxClass</name>
    <message>
        <source>Tracker Calibration</source>
        <translation>跟踪仪校准</translation>
    </message>
    <message>
        <source>Operations</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>View</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Data Collection</source>
        <translation>数据采集</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>Operate as an Administrator</source>
        <translation>以管理员身份操作</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>管理员</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>报告</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>KRW</source>
        <translation>KRW</translation>
    </message>
    <message>
        <source>Operation Bar</source>
        <translation>操作栏</translation>
    </message>
    <message>
        <source>System Check</source>
        <translation>系统检查</translation>
    </message>
    <message>
        <source>Start QVC</source>
        <translation>开始 QVC</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Start ADM Calibration Verification</source>
        <translation>开始 ADM 校准验证</translation>
    </message>
    <message>
        <source>Generate Report</source>
        <translation>生成报告</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>归位</translation>
    </message>
    <message>
        <source>Home Manager</source>
        <translation>归位点管理器</translation>
    </message>
    <message>
        <source>Jog</source>
        <translation>点动</translation>
    </message>
    <message>
        <source>Accessory Search</source>
        <translation>附件搜索</translation>
    </message>
    <message>
        <source>Virtual Level</source>
        <translation>虚拟水平</translation>
    </message>
    <message>
        <source>Target Search</source>
        <translation>目标搜索</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Switch Coordinates</source>
        <translation>切换坐标</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Diagnosis</source>
        <translation>诊断</translation>
    </message>
    <message>
        <source>Open Wireless Accessory Signal Indicator</source>
        <translation>打开无线附件信号强度指示</translation>
    </message>
    <message>
        <source>ADM Calibration</source>
        <translation>ADM 校准</translation>
    </message>
    <message>
        <source>Quick Volumetric Calibration</source>
        <translation>快速空间校准</translation>
    </message>
    <message>
        <source>Birdbath Calibration</source>
        <translation>鸟巢校准</translation>
    </message>
    <message>
        <source>ADM Verification</source>
        <translation>ADM 验证</translation>
    </message>
    <message>
        <source>One Point QVC</source>
        <translation>单点 QVC</translation>
    </message>
    <message>
        <source>Front-Back Sight Check</source>
        <translation>前后视检查</translation>
    </message>
    <message>
        <source>Front Back Sight Check</source>
        <translation>前后视检查</translation>
    </message>
    <message>
        <source>SMR Check</source>
        <translation>靶球检查</translation>
    </message>
    <message>
        <source>Probe Calibration</source>
        <translation>测头校准</translation>
    </message>
    <message>
        <source>Static/Stable  Measurement</source>
        <translation>静态/稳定测量</translation>
    </message>
    <message>
        <source>Dynamic Measurement</source>
        <translation>动态测量</translation>
    </message>
    <message>
        <source>TTL Data</source>
        <translation>TTL 数据</translation>
    </message>
    <message>
        <source>Diagnostic Data</source>
        <translation>诊断数据</translation>
    </message>
    <message>
        <source>Sigma Measurement</source>
        <translation>Sigma 测量</translation>
    </message>
    <message>
        <source>Data Logging</source>
        <translation>数据记录</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Custom Selection</source>
        <translation>自定义选择</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>普通用户</translation>
    </message>
    <message>
        <source>Tracker</source>
        <translation>跟踪仪</translation>
    </message>
    <message>
        <source>Quenvalis Software</source>
        <translation>Quenvalis 软件</translation>
    </message>
    <message>
        <source>PRM Recovery</source>
        <translation>PRM 恢复</translation>
    </message>
    <message>
        <source>Encoder Calibration</source>
        <translation>编码器校准</translation>
    </message>
    <message>
        <source>PID Calibration</source>
        <translation>PID 校准</translation>
    </message>
    <message>
        <source>Realtime Data</source>
        <translation>实时数据</translation>
    </message>
    <message>
        <source>Laser Alignment</source>
        <translation>激光对准</translation>
    </message>
    <message>
        <source>Dynamic Data</source>
        <translation>动态数据</translation>
    </message>
    <message>
        <source>ATC</source>
        <translation>ATC 温度补偿</translation>
    </message>
    <message>
        <source>Probe Scanning</source>
        <translation>测头扫描</translation>
    </message>
    <message>
        <source>Abort Task</source>
        <translation>中止任务</translation>
    </message>
    <message>
        <source>&amp;Trigger</source>
        <translation>触发(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Offset Calibration</source>
        <translation>偏置校准(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Global Compensation</source>
        <translation>全局补偿(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;Attitude Angles</source>
        <translation>姿态角(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Start Measure</source>
        <translation>开始测量(&amp;S)</translation>
    </message>
    <message>
        <source>S&amp;top Measure</source>
        <translation>停止测量(&amp;T)</translation>
    </message>
    <message>
        <source>Check Wireless LoopBack</source>
        <translation>检查无线回环</translation>
    </message>
    <message>
        <source>Tuning</source>
        <translation>调校</translation>
    </message>
</context>
</TS>
