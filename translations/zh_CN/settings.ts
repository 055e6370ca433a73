<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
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
