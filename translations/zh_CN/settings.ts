<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutDlg</name>
    <message>
        <source>No accessory</source>
        <translation>无附件</translation>
    </message>
    <message>
        <source>Zirpa</source>
        <translation>Zirpa</translation>
    </message>
    <message>
        <source>Zirpa-R</source>
        <translation>Zirpa-R</translation>
    </message>
    <message>
        <source>ORQ</source>
        <translation>ORQ</translation>
    </message>
    <message>
        <source>Falder-R</source>
        <translation>Falder-R</translation>
    </message>
    <message>
        <source>Morvel</source>
        <translation>Morvel</translation>
    </message>
    <message>
        <source>Falder3D</source>
        <translation>Falder3D</translation>
    </message>
    <message>
        <source>Dalvin</source>
        <translation>Dalvin</translation>
    </message>
    <message>
        <source>Tessol-Tracker</source>
        <translation>Tessol-Tracker</translation>
    </message>
    <message>
        <source>Ulvarin</source>
        <translation>Ulvarin</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>could not be read</source>
        <translation>无法读取</translation>
    </message>
    <message>
        <source>Some of the tracker&apos;s information could not be read.</source>
        <translation>跟踪仪的部分信息无法读取。</translation>
    </message>
</context>
<context>
    <name>AboutDlgClass</name>
    <message>
        <source>About ZEM Laser Tracker</source>
        <translation>关于 ZEM 激光跟踪仪</translation>
    </message>
    <message>
        <source>ZEM Laser Tracker Calibration Software</source>
        <translation>ZEM 激光跟踪仪校准软件</translation>
    </message>
    <message>
        <source>System Information</source>
        <translation>系统信息</translation>
    </message>
    <message>
        <source>Licensee Name:</source>
        <translation>授权用户名称：</translation>
    </message>
    <message>
        <source>Device Name:</source>
        <translation>设备名称：</translation>
    </message>
    <message>
        <source>Device ID:</source>
        <translation>设备 ID：</translation>
    </message>
    <message>
        <source>Accessory Name:</source>
        <translation>附件名称：</translation>
    </message>
    <message>
        <source>Accessory ID:</source>
        <translation>附件 ID：</translation>
    </message>
    <message>
        <source>Device Firmware:</source>
        <translation>设备固件：</translation>
    </message>
    <message>
        <source>Device Working Days:</source>
        <translation>设备工作天数：</translation>
    </message>
    <message>
        <source>Copyright (C) ZEM. All rights reserved.</source>
        <translation>版权所有 (C) ZEM。保留所有权利。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>PRMRecoveryClass</name>
    <message>
        <source>PRM Recovery</source>
        <translation>PRM 恢复</translation>
    </message>
    <message>
        <source>Recovery File:</source>
        <translation>恢复文件：</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Tracker Serial Num:</source>
        <translation>跟踪仪序列号：</translation>
    </message>
    <message>
        <source>Tracker IP Address:</source>
        <translation>跟踪仪 IP 地址：</translation>
    </message>
    <message>
        <source>FTP Password:</source>
        <translation>FTP 密码：</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>恢复</translation>
    </message>
</context>
<context>
    <name>PRMRecoveryDlg</name>
    <message>
        <source>Select PRM file</source>
        <translation>选择 PRM 文件</translation>
    </message>
    <message>
        <source>You should select a PRM file to be used as a recovery PRM file!</source>
        <translation>请选择一个用作恢复文件的 PRM 文件！</translation>
    </message>
    <message>
        <source>PRM file extension does not match!</source>
        <translation>PRM 文件扩展名不匹配！</translation>
    </message>
    <message>
        <source>Enter a valid ZEM Laser Tracker serial number!</source>
        <translation>请输入有效的 ZEM 激光跟踪仪序列号！</translation>
    </message>
    <message>
        <source>Enter a valid IP address!</source>
        <translation>请输入有效的 IP 地址！</translation>
    </message>
    <message>
        <source>ZEM Laser Tracker IP address is not correct!</source>
        <translation>ZEM 激光跟踪仪 IP 地址不正确！</translation>
    </message>
    <message>
        <source>ZEM Laser Tracker serial number does not match with the recovery file chosen!</source>
        <translation>ZEM 激光跟踪仪序列号与所选恢复文件不匹配！</translation>
    </message>
    <message>
        <source>Enter the FTP password of the ZEM Laser Tracker!</source>
        <translation>请输入 ZEM 激光跟踪仪的 FTP 密码！</translation>
    </message>
    <message>
        <source>Ping command to ZEM Laser Tracker failed. It is not reachable. Check your device connection and IP address!</source>
        <translation>Ping ZEM 激光跟踪仪失败，无法访问该跟踪仪。请检查设备连接和 IP 地址！</translation>
    </message>
    <message>
        <source>This operation will roll back the ZEM Laser Tracker PRM file to factory settings. Do you want to continue?</source>
        <translation>此操作将把 ZEM 激光跟踪仪的 PRM 文件恢复为出厂设置。是否继续？</translation>
    </message>
    <message>
        <source>Failed to roll back factory settings. Make sure serial number and IP address match. Otherwise contact ZEM Support!</source>
        <translation>恢复出厂设置失败。请确认序列号和 IP 地址匹配，否则请联系 ZEM 技术支持！</translation>
    </message>
    <message>
        <source>Successfully rolled back to factory settings!</source>
        <translation>已成功恢复为出厂设置！</translation>
    </message>
    <message>
        <source>PRM recovery is in progress. Please wait until it has ended.</source>
        <translation>PRM 恢复正在进行中。请等待其结束。</translation>
    </message>
    <message>
        <source>The tracker has no %1.</source>
        <translation>跟踪仪上没有 %1。</translation>
    </message>
    <message>
        <source>Nothing was sent to the tracker.</source>
        <translation>未向跟踪仪发送任何内容。</translation>
    </message>
    <message>
        <source>What the tracker holds now is not known: its FTP server could not be asked for its files. The next Reset looks at what is there and repairs from it.</source>
        <translation>目前无法得知跟踪仪上有哪些文件：无法向其 FTP 服务器查询文件。下一次重置会先查看现有文件，并据此进行修复。</translation>
    </message>
    <message>
        <source>The program could not open a session with the tracker&apos;s FTP server.</source>
        <translation>程序无法与跟踪仪的 FTP 服务器建立会话。</translation>
    </message>
    <message>
        <source>Whether the tracker holds %1 cannot be told: its FTP server did not say.</source>
        <translation>无法判断跟踪仪上是否有 %1：其 FTP 服务器未作说明。</translation>
    </message>
    <message>
        <source>The tracker holds a folder named %1.</source>
        <translation>跟踪仪上有一个名为 %1 的文件夹。</translation>
    </message>
    <message>
        <source>The tracker&apos;s FTP server lists %1 but does not say whether it is a file or a folder.</source>
        <translation>跟踪仪的 FTP 服务器列出了 %1，但未说明它是文件还是文件夹。</translation>
    </message>
    <message>
        <source>The tracker holds %1, a file whose size its FTP server does not give.</source>
        <translation>跟踪仪上有文件 %1，其 FTP 服务器未给出该文件的大小。</translation>
    </message>
    <message>
        <source>The tracker holds %1, a file of %2 bytes: the size of both the file sent and its old parameter file, so which of them it is cannot be told.</source>
        <translation>跟踪仪上有文件 %1，大小为 %2 字节：与发送的文件及其旧参数文件大小相同，因此无法判断它是哪一个。</translation>
    </message>
    <message>
        <source>The tracker holds %1, a file of %2 bytes: the size of the file sent.</source>
        <translation>跟踪仪上有文件 %1，大小为 %2 字节：与发送的文件大小相同。</translation>
    </message>
    <message>
        <source>The tracker holds %1, a file of %2 bytes: the size of its old parameter file.</source>
        <translation>跟踪仪上有文件 %1，大小为 %2 字节：与其旧参数文件大小相同。</translation>
    </message>
    <message>
        <source>The tracker holds %1, a file of %2 bytes.</source>
        <translation>跟踪仪上有文件 %1，大小为 %2 字节。</translation>
    </message>
    <message>
        <source>Pinging %1...</source>
        <translation>正在 ping %1……</translation>
    </message>
    <message>
        <source>Looking at the tracker&apos;s files...</source>
        <translation>正在查看跟踪仪上的文件……</translation>
    </message>
    <message>
        <source>Sending the file as %1...</source>
        <translation>正在以 %1 发送文件……</translation>
    </message>
    <message>
        <source>Renaming %1 to %2...</source>
        <translation>正在将 %1 重命名为 %2……</translation>
    </message>
    <message>
        <source>Removing %1...</source>
        <translation>正在删除 %1……</translation>
    </message>
    <message>
        <source>The next Reset first sends the file again as %1.</source>
        <translation>下一次重置会先以 %1 重新发送文件。</translation>
    </message>
    <message>
        <source>The next Reset first renames %1 to %2.</source>
        <translation>下一次重置会先将 %1 重命名为 %2。</translation>
    </message>
    <message>
        <source>The next Reset first removes %1.</source>
        <translation>下一次重置会先删除 %1。</translation>
    </message>
    <message>
        <source>The tracker&apos;s FTP server did not answer %1 in time.</source>
        <translation>跟踪仪的 FTP 服务器未及时答复 %1。</translation>
    </message>
    <message>
        <source>The connection to the tracker&apos;s FTP server ended before %1 was sent.</source>
        <translation>在发出 %1 之前，与跟踪仪 FTP 服务器的连接已中断。</translation>
    </message>
    <message>
        <source>The connection to the tracker&apos;s FTP server ended before it answered %1.</source>
        <translation>在跟踪仪的 FTP 服务器答复 %1 之前，连接已中断。</translation>
    </message>
    <message>
        <source>After the transfer %1 holds %2 bytes, where the file sent has %3: it did not arrive whole.</source>
        <translation>传输之后 %1 有 %2 字节，而发送的文件有 %3 字节：文件未完整到达。</translation>
    </message>
    <message>
        <source>Only a person at the tracker can remove the folder named %1; until then no Reset can put the file sent in its place.</source>
        <translation>只有在跟踪仪旁的人员才能删除名为 %1 的文件夹；在此之前，任何重置都无法将发送的文件放到其位置。</translation>
    </message>
    <message>
        <source>Only a person at the tracker can remove the folder named %1; the next Reset then sends the file.</source>
        <translation>只有在跟踪仪旁的人员才能删除名为 %1 的文件夹；之后下一次重置会发送该文件。</translation>
    </message>
    <message>
        <source>The tracker has no parameter file under %1 now: do not switch it off or restart it before a Reset has put one there.</source>
        <translation>跟踪仪目前在 %1 下没有参数文件：在重置放入参数文件之前，请勿关闭或重新启动跟踪仪。</translation>
    </message>
    <message>
        <source>The tracker&apos;s FTP server refused the login as %1, answering %2</source>
        <translation>跟踪仪的 FTP 服务器拒绝以 %1 登录，答复为 %2</translation>
    </message>
    <message>
        <source>The tracker&apos;s FTP server refused to store the file sent as %1, answering %2</source>
        <translation>跟踪仪的 FTP 服务器拒绝将发送的文件存储为 %1，答复为 %2</translation>
    </message>
    <message>
        <source>The tracker&apos;s FTP server refused to rename %1 to %2, answering %3</source>
        <translation>跟踪仪的 FTP 服务器拒绝将 %1 重命名为 %2，答复为 %3</translation>
    </message>
    <message>
        <source>The tracker&apos;s FTP server refused to remove %1, answering %2</source>
        <translation>跟踪仪的 FTP 服务器拒绝删除 %1，答复为 %2</translation>
    </message>
    <message>
        <source>The tracker&apos;s FTP server does not give the size of %1, so whether the file sent arrived whole cannot be told; it does not take the name %2.</source>
        <translation>跟踪仪的 FTP 服务器不提供 %1 的大小，因此无法判断发送的文件是否完整到达；它不会被命名为 %2。</translation>
    </message>
    <message>
        <source>Every name the old file could be set aside under (%1) is taken by a folder or a file the tracker&apos;s FTP server does not remove: only a person at the tracker can free one; the next Reset then puts the file sent in place.</source>
        <translation>旧文件可以移到的所有名称（%1）都已被文件夹或跟踪仪 FTP 服务器不删除的文件占用：只有在跟踪仪旁的人员才能腾出一个；之后下一次重置会将发送的文件放到位。</translation>
    </message>
    <message>
        <source>The tracker&apos;s FTP server did not remove %1: only a person at the tracker can remove it; the next Reset then sends the file.</source>
        <translation>跟踪仪的 FTP 服务器没有删除 %1：只有在跟踪仪旁的人员才能删除它；之后下一次重置会发送该文件。</translation>
    </message>
</context>
<context>
    <name>QJogDlgClass</name>
    <message>
        <source>Jogging &amp; Target Search</source>
        <translation>点动与目标搜索</translation>
    </message>
    <message>
        <source>Target Position (deg)</source>
        <translation>目标位置 (度)</translation>
    </message>
    <message>
        <source>Azimuth:</source>
        <translation>方位角：</translation>
    </message>
    <message>
        <source>Elevation:</source>
        <translation>俯仰角：</translation>
    </message>
    <message>
        <source>Absolute</source>
        <translation>绝对</translation>
    </message>
    <message>
        <source>Incremental</source>
        <translation>增量</translation>
    </message>
    <message>
        <source>Estimate Distance (m)</source>
        <translation>估计距离 (m)</translation>
    </message>
    <message>
        <source>Estimate Radius (mm)</source>
        <translation>估计半径 (mm)</translation>
    </message>
    <message>
        <source>Incremental Size (deg)</source>
        <translation>增量步长 (度)</translation>
    </message>
    <message>
        <source>Jog</source>
        <translation>点动</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <source>Languages</source>
        <translation>语言</translation>
    </message>
</context>
<context>
    <name>UnitsClass</name>
    <message>
        <source>Units and Language</source>
        <translation>单位与语言</translation>
    </message>
    <message>
        <source>color:black;font-weight:bold</source>
        <translation>color:black;font-weight:bold</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>长度</translation>
    </message>
    <message>
        <source>Millimeter</source>
        <translation>毫米</translation>
    </message>
    <message>
        <source>Inch</source>
        <translation>英寸</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>气压</translation>
    </message>
    <message>
        <source>mmHg</source>
        <translation>mmHg</translation>
    </message>
    <message>
        <source>Pascal</source>
        <translation>帕斯卡</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>Centigrade</source>
        <translation>摄氏</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>华氏</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
</context>
<context>
    <name>aboutZuqaSW</name>
    <message>
        <source>About Quenvalis-4 Application</source>
        <translation>关于 Quenvalis-4 应用程序</translation>
    </message>
    <message>
        <source>ZEM Laser Tracker Calibration Software</source>
        <translation>ZEM 激光跟踪仪校准软件</translation>
    </message>
    <message>
        <source>Version Information</source>
        <translation>版本信息</translation>
    </message>
    <message>
        <source>Quenvalis Version:</source>
        <translation>Quenvalis 版本：</translation>
    </message>
    <message>
        <source>SDK Version:</source>
        <translation>SDK 版本：</translation>
    </message>
    <message>
        <source>Copyright (C) ZEM. All rights reserved.</source>
        <translation>版权所有 (C) ZEM。保留所有权利。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>adminSelectClass</name>
    <message>
        <source>Custom Selection</source>
        <translation>自定义选择</translation>
    </message>
    <message>
        <source>ADM Calibration</source>
        <translation>ADM 校准</translation>
    </message>
    <message>
        <source>Full QVC</source>
        <translation>完整 QVC</translation>
    </message>
    <message>
        <source>Birdbath Calibration</source>
        <translation>鸟巢校准</translation>
    </message>
    <message>
        <source>Birdbath Calibration using Scalebar</source>
        <translation>使用标尺的鸟巢校准</translation>
    </message>
    <message>
        <source>PID Auto Tuning</source>
        <translation>PID 自动调校</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>configurationClass</name>
    <message>
        <source>Quenvalis - 4 Configuration</source>
        <translation>Quenvalis - 4 配置</translation>
    </message>
    <message>
        <source>System</source>
        <translation>系统</translation>
    </message>
    <message>
        <source>Units and Language</source>
        <translation>单位与语言</translation>
    </message>
    <message>
        <source>IFM Only</source>
        <translation>仅 IFM</translation>
    </message>
    <message>
        <source>Default Tracker IP for Connection</source>
        <translation>默认连接的跟踪仪 IP</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>customAdminSelection</name>
    <message>
        <source>The custom selection could not be stored.</source>
        <translation>无法保存自定义选择。</translation>
    </message>
</context>
<context>
    <name>defaultHome</name>
    <message>
        <source>QFileDialog::getExistingDirectory()</source>
        <translation>选择目录</translation>
    </message>
    <message>
        <source>The ADM offset must be a number of millimetres, such as 0.04.</source>
        <translation>ADM 偏置必须是以毫米为单位的数字，例如 0.04。</translation>
    </message>
    <message>
        <source>The error band must be a number of millimetres, such as 0.005.</source>
        <translation>误差带必须是以毫米为单位的数字，例如 0.005。</translation>
    </message>
</context>
<context>
    <name>defaultHomeClass</name>
    <message>
        <source>Default Home</source>
        <translation>默认归位点</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>跟踪</translation>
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
        <source>Power Enable</source>
        <translation>电源使能</translation>
    </message>
    <message>
        <source>Power Disable</source>
        <translation>电源禁用</translation>
    </message>
    <message>
        <source>Index Search</source>
        <translation>索引搜索</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>设备类型</translation>
    </message>
    <message>
        <source>DLV/Ulvarin</source>
        <translation>DLV/Ulvarin</translation>
    </message>
    <message>
        <source>TSL</source>
        <translation>TSL</translation>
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
        <source>0.875 Inch</source>
        <translation>0.875 英寸</translation>
    </message>
    <message>
        <source>ADM Fly</source>
        <translation>ADM 动测</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Error Band (mm)</source>
        <translation>误差带(mm)</translation>
    </message>
    <message>
        <source>ADM Offset (mm)</source>
        <translation>ADM 偏置(mm)</translation>
    </message>
    <message>
        <source>Set Directory Path</source>
        <translation>设置目录路径</translation>
    </message>
    <message>
        <source>Open Pardex Camera</source>
        <translation>打开 Pardex 相机</translation>
    </message>
</context>
<context>
    <name>homeManager</name>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>X (mm)</source>
        <translation>X (mm)</translation>
    </message>
    <message>
        <source>Y (mm)</source>
        <translation>Y (mm)</translation>
    </message>
    <message>
        <source>Z (mm)</source>
        <translation>Z (mm)</translation>
    </message>
    <message>
        <source>Az</source>
        <translation>方位角</translation>
    </message>
    <message>
        <source>El</source>
        <translation>俯仰角</translation>
    </message>
    <message>
        <source>IFM</source>
        <translation>IFM</translation>
    </message>
    <message>
        <source>Bird Bath</source>
        <translation>鸟巢</translation>
    </message>
    <message>
        <source>DefaultHome_3(7/8 inch)</source>
        <translation>默认归位点_3(7/8 英寸)</translation>
    </message>
    <message>
        <source>DefaultHome_2(0.5 inch)</source>
        <translation>默认归位点_2(0.5 英寸)</translation>
    </message>
    <message>
        <source>DefaultHome_1(1.5 inch)</source>
        <translation>默认归位点_1(1.5 英寸)</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>不适用</translation>
    </message>
    <message>
        <source>Remote Home</source>
        <translation>远程归位点</translation>
    </message>
    <message>
        <source>RemoteHome_%1</source>
        <translation>远程归位点_%1</translation>
    </message>
    <message>
        <source>The tracker is not in tracking mode or the distance is not good.</source>
        <translation>跟踪仪不在跟踪模式，或距离无效。</translation>
    </message>
    <message>
        <source>Please check.</source>
        <translation>请检查。</translation>
    </message>
    <message>
        <source>The values of this remote home position are not valid numbers.</source>
        <translation>此远程归位点的数值不是有效数字。</translation>
    </message>
    <message>
        <source>Error: Could not create a registry key. 
Please run as administrator if you want to save the position.</source>
        <translation>错误：无法创建注册表项。
如需保存该位置，请以管理员身份运行。</translation>
    </message>
    <message>
        <source>Remote Home Position Saved</source>
        <translation>远程归位点已保存</translation>
    </message>
    <message>
        <source>No complete remote home position is stored. Add a position and save it first.</source>
        <translation>未保存完整的远程归位点。请先添加并保存一个位置。</translation>
    </message>
    <message>
        <source>Remote Home Position Deleted</source>
        <translation>远程归位点已删除</translation>
    </message>
    <message>
        <source>The values of this remote home position are beyond the reach of any tracker.</source>
        <translation>此远程归位点的数值超出了任何跟踪仪的可达范围。</translation>
    </message>
    <message>
        <source>The stored remote home position is not usable: a value is missing, is not one this program writes or is beyond the reach of any tracker. Add a position and save it again.</source>
        <translation>保存的远程归位点不可用：某个数值缺失、不是本程序写入的数值，或超出了任何跟踪仪的可达范围。请重新添加并保存一个位置。</translation>
    </message>
    <message>
        <source>The stored remote home position could not be deleted: Auto Home still goes there.</source>
        <translation>无法删除保存的远程归位点：自动归位仍会前往该位置。</translation>
    </message>
</context>
<context>
    <name>homeManagerClass</name>
    <message>
        <source>Home Manager</source>
        <translation>归位点管理器</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Go Home</source>
        <translation>归位</translation>
    </message>
    <message>
        <source>Save Position</source>
        <translation>保存位置</translation>
    </message>
    <message>
        <source>Auto Home</source>
        <translation>自动归位</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>loginDlg</name>
    <message>
        <source>Enter correct old username and old password. Try again.</source>
        <translation>请输入正确的旧用户名和旧密码后重试。</translation>
    </message>
    <message>
        <source>Enter a new username and a new password. Try again.</source>
        <translation>请输入新用户名和新密码后重试。</translation>
    </message>
    <message>
        <source>The new username and password could not be stored.</source>
        <translation>无法保存新用户名和密码。</translation>
    </message>
    <message>
        <source>Password reset successful.</source>
        <translation>密码重置成功。</translation>
    </message>
</context>
<context>
    <name>loginDlgClass</name>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Login for Administrator privileges</source>
        <translation>登录以获取管理员权限</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Reset Username/Password</source>
        <translation>重置用户名/密码</translation>
    </message>
    <message>
        <source>Old Username</source>
        <translation>旧用户名</translation>
    </message>
    <message>
        <source>Old Password</source>
        <translation>旧密码</translation>
    </message>
    <message>
        <source>New Username</source>
        <translation>新用户名</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>新密码</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>提交</translation>
    </message>
</context>
</TS>
