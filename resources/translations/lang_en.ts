<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DialogSnapshot</name>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>放弃在此窗口中所做的修改吗？</source>
        <translation>Throw away the changes made in this window?</translation>
    </message>
</context>
<context>
    <name>CommandReplyBox</name>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>[%1] 命令成功</source>
        <translation>[%1] Command succeeded</translation>
    </message>
</context>
<context>
    <name>CSerialCommandBase</name>
    <message>
        <source>握手</source>
        <translation>Handshake</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>获取机型</source>
        <translation>Get Model</translation>
    </message>
</context>
<context>
    <name>CompileCheck</name>
    <message>
        <source>编译工程失败！</source>
        <translation>Failed to compile the project!</translation>
    </message>
    <message>
        <source>工程数据超过最大容量: %1 字节！</source>
        <translation>The project data exceeds the maximum capacity: %1 bytes!</translation>
    </message>
    <message>
        <source>页面数量不能超过 %1 个！</source>
        <translation>A project cannot have more than %1 pages!</translation>
    </message>
    <message>
        <source>工程参数超出面板数据的范围: %1</source>
        <translation>A project setting does not fit the panel&apos;s data: %1</translation>
    </message>
</context>
<context>
    <name>DlgAboutUs</name>
    <message>
        <source>此版本无法验证软件更新。</source>
        <translation>This build cannot verify updates.</translation>
    </message>
    <message>
        <source>关于我们</source>
        <translation>About Us</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>点击即可访问官方网站，查看最新软件与产品资讯！</source>
        <translation>Click to visit the official website to view the latest software and product information!</translation>
    </message>
    <message>
        <source>官方网站 </source>
        <translation>Website </translation>
    </message>
    <message>
        <source>警告：本软件受著作权法保护。</source>
        <translation>Warning: this software is protected by copyright law.</translation>
    </message>
</context>
<context>
    <name>DlgDownProgress</name>
    <message>
        <source>警告：%1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>固件文件是为其他型号的面板制作的。

面板：%1
固件文件：%2

写入其他型号的固件可能使面板无法使用。仍要写入吗？</source>
        <translation>The firmware file was made for another panel model.

Panel: %1
Firmware file: %2

Another model&apos;s firmware can leave the panel unusable. Flash it anyway?</translation>
    </message>
    <message>
        <source>型号 %1，标志 %2</source>
        <translation>model %1, flag %2</translation>
    </message>
    <message>
        <source>按下CTRL,将强制更新...</source>
        <translation>CTRL pressed, the firmware will be updated anyway...</translation>
    </message>
    <message>
        <source>编译完成，准备下载</source>
        <translation>Compiled, ready to download</translation>
    </message>
    <message>
        <source>强制下载所有文件</source>
        <translation>Force download of all files</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>日志</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>在下载工程时,请勿断电或拔掉下载线！</source>
        <translation>Do not switch off the power or unplug the download cable while the project is downloaded!</translation>
    </message>
    <message>
        <source>下载工程</source>
        <translation>Download Project</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>中断传输会造成数据错误，是否关闭？</source>
        <translation>Interrupting the transfer will corrupt the data. Close anyway?</translation>
    </message>
    <message>
        <source>下载记录</source>
        <translation>Download log</translation>
    </message>
</context>
<context>
    <name>DlgIOCheck</name>
    <message>
        <source>输入输出检修说明</source>
        <translation>I/O Maintenance Mode</translation>
    </message>
</context>
<context>
    <name>DlgPlcError</name>
    <message>
        <source>常见问题</source>
        <translation>Common Problem</translation>
    </message>
    <message>
        <source>如果LED显示&lt;span style=&apos;color:red; font-weight:bold;&apos;&gt; PLC E0 &lt;/span&gt;则可能有以下原因：</source>
        <translation>If the LED displays &lt;span style=&apos;color:red; font-weight:bold;&apos;&gt; PLC E0 &lt;/span&gt;, there may be the following reasons:</translation>
    </message>
    <message>
        <source>1. 电源不稳定: 请使用&lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;DC24V/2A&lt;/span&gt;以上的开关电源;</source>
        <translation>1. The power supply is unstable, please use &lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;DC24V/2A&lt;/span&gt; or larger switching power supply;</translation>
    </message>
    <message>
        <source>2. PLC使用了不兼容的指令,请参考安装目录</source>
        <translation>2. The PLC used incompatible instructions. Please refer to the </translation>
    </message>
    <message>
        <source>文档;</source>
        <translation> instruction manual in the installation directory;</translation>
    </message>
    <message>
        <source>3. PLC程序结尾需要手动添加&lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;END&lt;/span&gt;指令;</source>
        <translation>3. The &lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;END&lt;/span&gt; command needs to be manually added at the end of the PLC program;</translation>
    </message>
    <message>
        <source>4. 尝试重新拨动&lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;PLC开关&lt;/span&gt;后试试;</source>
        <translation>4. Try resetting the &lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;PLC switch&lt;/span&gt; and then try again;</translation>
    </message>
    <message>
        <source>如果LED显示&lt;span style=&apos;color:red; font-weight:bold;&apos;&gt; EE xxxx &lt;/span&gt;则表示：</source>
        <translation>If the LED displays &lt;span style=&apos;color:red; font-weight:bold;&apos;&gt; EE xxxx &lt;/span&gt;, it means:</translation>
    </message>
    <message>
        <source>1. 非0时触发报警, 其中&lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;xxxx&lt;/span&gt;表示当前寄存器数值;</source>
        <translation>1. Trigger alarm when non-zero, where &lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;xxxx&lt;/span&gt; represents the current register value;</translation>
    </message>
    <message>
        <source>2. 如未使用到报警, 请在&lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;菜单/参数设置/报警&lt;/span&gt;页面中去掉&lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;启用&lt;/span&gt;的勾选框;</source>
        <translation>2. If the alarm is not used, please remove the &lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;Enable&lt;/span&gt; checkbox from the &lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;Menu/Parameter Settings/Alarm&lt;/span&gt; page;</translation>
    </message>
    <message>
        <source>如果仍无法解决,请致电我司技术支持</source>
        <translation>If the problem still cannot be solved, please call our technical support </translation>
    </message>
    <message>
        <source>常见问题说明</source>
        <translation>Common problem help</translation>
    </message>
</context>
<context>
    <name>DlgSetDynamicText</name>
    <message>
        <source>面板无法显示该字符：只能显示 0-9、A B C D E F H L P U、- 和空格</source>
        <translation>The panel cannot show that character: it shows 0-9, A B C D E F H L P U, - and space only</translation>
    </message>
    <message>
        <source>动态数字串</source>
        <translation>Dynamic Digital String</translation>
    </message>
    <message>
        <source>最大行数</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>行数:</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>是否滑动</source>
        <translation>Sliding</translation>
    </message>
    <message>
        <source>启用滑动</source>
        <translation>Slide</translation>
    </message>
    <message>
        <source>显示速度:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>寄存器</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>站号:</source>
        <translation>Station:</translation>
    </message>
    <message>
        <source>类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>地址:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>寄存器个数:</source>
        <translation>Register count:</translation>
    </message>
    <message>
        <source>数值为0时内容不显示！</source>
        <translation>A value of 0 shows no text!</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>[数值]只允许输入数字0-9,范围为0-65535</source>
        <translation>[Value] digits 0-9 only, from 0 to 65535</translation>
    </message>
    <message>
        <source>[内容]最大长度24个字符,仅允许数字0-9或字母(A,B,C,D,E,F,H,L,P,U,-)</source>
        <translation>[Content] at most 24 characters, only digits 0-9 or the letters (A,B,C,D,E,F,H,L,P,U,-)</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>数值项不允许为空！</source>
        <translation>A value must not be empty!</translation>
    </message>
    <message>
        <source>内容项不允许为空！</source>
        <translation>A content must not be empty!</translation>
    </message>
    <message>
        <source>动态文本行</source>
        <translation>Dynamic text rows</translation>
    </message>
</context>
<context>
    <name>DlgSetPlc</name>
    <message>
        <source>产品型号</source>
        <translation>Product Model</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;1.外接220V交流电源&lt;/p&gt;&lt;p&gt;2.输入10点,输出10点&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;1. External 220 V AC supply&lt;/p&gt;&lt;p&gt;2. 10 inputs, 10 outputs&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>选择型号:</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>设备厂家</source>
        <translation>PLC</translation>
    </message>
    <message>
        <source>PLC厂家:</source>
        <translation>PLC vendor:</translation>
    </message>
    <message>
        <source>PLC型号:</source>
        <translation>PLC model:</translation>
    </message>
    <message>
        <source>波特率:</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>数据位:</source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <source>停止位:</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>校验位:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>无校验</source>
        <translation>None</translation>
    </message>
    <message>
        <source>偶校验</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>奇校验</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>通讯方式:</source>
        <translation>Line:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>新建工程</source>
        <translation>New Project</translation>
    </message>
    <message>
        <source>编辑工程</source>
        <translation>Edit Project</translation>
    </message>
</context>
<context>
    <name>DlgSetSerialPort</name>
    <message>
        <source>通讯设置</source>
        <translation>Communication</translation>
    </message>
    <message>
        <source>选择串口号:</source>
        <translation>Serial port:</translation>
    </message>
    <message>
        <source>刷新串口</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>联机测试</source>
        <translation>Test connection</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>请选择正确的串口号！</source>
        <translation>Please choose a valid serial port!</translation>
    </message>
</context>
<context>
    <name>DlgTextmonitor</name>
    <message>
        <source>面板只能显示 0-9、A B C D E F H L P U、- 和空格</source>
        <translation>The panel shows 0-9, A B C D E F H L P U, - and space only</translation>
    </message>
    <message>
        <source>面板无法显示该字符：只能显示 0-9、A B C D E F H L P U、- 和空格</source>
        <translation>The panel cannot show that character: it shows 0-9, A B C D E F H L P U, - and space only</translation>
    </message>
    <message>
        <source>寄存器冲突</source>
        <translation>Register conflicts</translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation>System Setting</translation>
    </message>
    <message>
        <source>常规</source>
        <translation>General</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>屏保</source>
        <translation>Screen saver</translation>
    </message>
    <message>
        <source>屏保时间:</source>
        <translation>Screen saver after:</translation>
    </message>
    <message>
        <source>分</source>
        <translation>min</translation>
    </message>
    <message>
        <source>屏保时间设为0，无屏保</source>
        <translation>A screen saver time of 0 turns the screen saver off</translation>
    </message>
    <message>
        <source>关闭背光</source>
        <translation>Backlight off</translation>
    </message>
    <message>
        <source>屏保亮度</source>
        <translation>Dimmed</translation>
    </message>
    <message>
        <source>显示数字串</source>
        <translation>Show text</translation>
    </message>
    <message>
        <source>文本:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>备注：最大长度24个字符,仅允许数字0-9或字母(A,B,C,D,E,F,H,L,P,U)</source>
        <translation>Note: at most 24 characters, only digits 0-9 or the letters (A,B,C,D,E,F,H,L,P,U)</translation>
    </message>
    <message>
        <source>启用滑动</source>
        <translation>Slide</translation>
    </message>
    <message>
        <source>显示速度:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>LED</source>
        <translation>LED</translation>
    </message>
    <message>
        <source>显示亮度:</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>启用设置导航灯(上/下/确认/移位)</source>
        <translation>Navigation lamps on (up/down/enter/shift)</translation>
    </message>
    <message>
        <source>状态控制</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>设备站号:</source>
        <translation>Station:</translation>
    </message>
    <message>
        <source>使用按键地址</source>
        <translation>Use key address</translation>
    </message>
    <message>
        <source>寄存器类型:</source>
        <translation>Register type:</translation>
    </message>
    <message>
        <source>地址:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>默认M8080-M8089</source>
        <translation>Default M8080-M8089</translation>
    </message>
    <message>
        <source>使用按键灯地址</source>
        <translation>Use key lamp address</translation>
    </message>
    <message>
        <source>使用T灯地址</source>
        <translation>Use T lamp address</translation>
    </message>
    <message>
        <source>显示地址</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>是否启用6位数据显示</source>
        <translation>Six-digit display</translation>
    </message>
    <message>
        <source>是否自定义左地址(左两位或上排)</source>
        <translation>Custom left address (left two digits or upper row)</translation>
    </message>
    <message>
        <source>小数位:</source>
        <translation>Decimals:</translation>
    </message>
    <message>
        <source>是否有符号</source>
        <translation>Signed</translation>
    </message>
    <message>
        <source>是否先导0</source>
        <translation>Leading zeros</translation>
    </message>
    <message>
        <source>是否自定义右地址(右四位或下排)</source>
        <translation>Custom right address (right four digits or lower row)</translation>
    </message>
    <message>
        <source>报警</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source> 蜂鸣器</source>
        <translation> Buzzer</translation>
    </message>
    <message>
        <source>控制蜂鸣器</source>
        <translation>Buzzer control</translation>
    </message>
    <message>
        <source>其他参数</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>关闭按键声音</source>
        <translation>Key sound off</translation>
    </message>
    <message>
        <source>开机文字</source>
        <translation>Boot text</translation>
    </message>
    <message>
        <source>是否启用开机文字</source>
        <translation>Show a boot text</translation>
    </message>
    <message>
        <source> 文本内容:</source>
        <translation> Text:</translation>
    </message>
    <message>
        <source>是否滑动</source>
        <translation>Sliding</translation>
    </message>
    <message>
        <source>持续显示时间:</source>
        <translation>Shown for:</translation>
    </message>
    <message>
        <source>(秒)</source>
        <translation>(s)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>范围:%1-%2</source>
        <translation>Range:%1-%2</translation>
    </message>
    <message>
        <source>范围:%1-%2  %3为时钟点,%4为T9灯,%5为T10灯</source>
        <translation>Range:%1-%2  %3 is the clock point, %4 T9 lamp, %5 T10 lamp</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>屏保显示文本串不能为空！</source>
        <translation>The screen saver text must not be empty!</translation>
    </message>
    <message>
        <source>左两位或上排</source>
        <translation>Left two digits or upper row</translation>
    </message>
    <message>
        <source>右四位或下排</source>
        <translation>Right four digits or lower row</translation>
    </message>
    <message>
        <source>屏保文字速度</source>
        <translation>Screen saver text speed</translation>
    </message>
    <message>
        <source>按键寄存器类型</source>
        <translation>Key register type</translation>
    </message>
    <message>
        <source>按键寄存器地址</source>
        <translation>Key register address</translation>
    </message>
    <message>
        <source>按键灯寄存器类型</source>
        <translation>Key lamp register type</translation>
    </message>
    <message>
        <source>按键灯寄存器地址</source>
        <translation>Key lamp register address</translation>
    </message>
    <message>
        <source>T 灯寄存器类型</source>
        <translation>T lamp register type</translation>
    </message>
    <message>
        <source>T 灯寄存器地址</source>
        <translation>T lamp register address</translation>
    </message>
    <message>
        <source>左两位寄存器类型</source>
        <translation>Left digits register type</translation>
    </message>
    <message>
        <source>左两位寄存器地址</source>
        <translation>Left digits register address</translation>
    </message>
    <message>
        <source>左两位小数位</source>
        <translation>Left digits decimals</translation>
    </message>
    <message>
        <source>右四位寄存器类型</source>
        <translation>Right digits register type</translation>
    </message>
    <message>
        <source>右四位寄存器地址</source>
        <translation>Right digits register address</translation>
    </message>
    <message>
        <source>右四位小数位</source>
        <translation>Right digits decimals</translation>
    </message>
    <message>
        <source>报警寄存器类型</source>
        <translation>Alarm register type</translation>
    </message>
    <message>
        <source>报警寄存器地址</source>
        <translation>Alarm register address</translation>
    </message>
    <message>
        <source>蜂鸣器寄存器类型</source>
        <translation>Buzzer register type</translation>
    </message>
    <message>
        <source>蜂鸣器寄存器地址</source>
        <translation>Buzzer register address</translation>
    </message>
    <message>
        <source>开机文字速度</source>
        <translation>Boot text speed</translation>
    </message>
    <message>
        <source>启用报警</source>
        <translation>Alarm enabled</translation>
    </message>
    <message>
        <source>启用蜂鸣器控制</source>
        <translation>Buzzer control enabled</translation>
    </message>
    <message>
        <source>左两位有符号</source>
        <translation>Left digits signed</translation>
    </message>
    <message>
        <source>右四位有符号</source>
        <translation>Right digits signed</translation>
    </message>
    <message>
        <source>左两位先导0</source>
        <translation>Left digits leading zeros</translation>
    </message>
    <message>
        <source>右四位先导0</source>
        <translation>Right digits leading zeros</translation>
    </message>
    <message>
        <source>屏保亮度等级</source>
        <translation>Screen saver brightness level</translation>
    </message>
</context>
<context>
    <name>DownloadController</name>
    <message>
        <source>打开串口 %1 失败，请检查串口设置！</source>
        <translation>Failed to open serial port %1, please check the serial port settings!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>下载已取消</source>
        <translation>Download cancelled</translation>
    </message>
</context>
<context>
    <name>DownloadJob</name>
    <message>
        <source>用户确认写入其他型号的固件(标志:%1 型号:%2)</source>
        <translation>Flashing another model&apos;s firmware (flag:%1 model:%2), as the user confirmed</translation>
    </message>
    <message>
        <source>正在初始化[下载工程]任务...</source>
        <translation>Initialising the [Download Project] task...</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>Update Firmware</translation>
    </message>
    <message>
        <source>在更新固件时,请勿断电或拔掉下载线！</source>
        <translation>Do not switch off the power or unplug the download cable while the firmware is updated!</translation>
    </message>
    <message>
        <source>下载完成...</source>
        <translation>Download complete...</translation>
    </message>
    <message>
        <source>下载失败...</source>
        <translation>Download failed...</translation>
    </message>
    <message>
        <source>下载工程</source>
        <translation>Download Project</translation>
    </message>
    <message>
        <source>在下载工程时,请勿断电或拔掉下载线！</source>
        <translation>Do not switch off the power or unplug the download cable while the project is downloaded!</translation>
    </message>
    <message>
        <source>正在下载工程...</source>
        <translation>Downloading the project...</translation>
    </message>
    <message>
        <source>数据保存完毕...</source>
        <translation>Data saved...</translation>
    </message>
    <message>
        <source>当前固件需要升级,但不支持当前的WinXP...</source>
        <translation>The firmware needs an upgrade, which Windows XP does not support...</translation>
    </message>
    <message>
        <source>请使用Win7以上系统升级固件...</source>
        <translation>Please upgrade the firmware on Windows 7 or later...</translation>
    </message>
    <message>
        <source>[N/O] 标志:%1-%2 | 型号:%3-%4 | 版本:%5-%6</source>
        <translation>[N/O] Flag:%1-%2 | Model:%3-%4 | Version:%5-%6</translation>
    </message>
    <message>
        <source>固件文件属于其他型号(标志:%1 型号:%2)，面板为(标志:%3 型号:%4)，不更新固件</source>
        <translation>The firmware file is for another panel (flag:%1 model:%2), the panel is (flag:%3 model:%4): the firmware is not updated</translation>
    </message>
    <message>
        <source>下载已取消...</source>
        <translation>Download cancelled...</translation>
    </message>
</context>
<context>
    <name>ExportFile</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>%1 是工程文件本身，请选择其他文件！</source>
        <translation>%1 is the project file itself; please choose another file!</translation>
    </message>
    <message>
        <source>无法写入 %1：%2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>已导出到 %1</source>
        <translation>Exported to %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>参数区</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>参数显示:</source>
        <translation>Parameter:</translation>
    </message>
    <message>
        <source>备注：最大长度2个字符,仅允许数字0-9或字母(A,B,C,D,E,F,H,L,P,U)</source>
        <translation>Note: at most 2 characters, only digits 0-9 or the letters (A,B,C,D,E,F,H,L,P,U)</translation>
    </message>
    <message>
        <source>备注：仅允许数字0-9或字母(A,B,C,D,E,F,H,L,P,U)</source>
        <translation>Note: only digits 0-9 or the letters (A,B,C,D,E,F,H,L,P,U)</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>画面描述:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>总位数:</source>
        <translation>Total digits:</translation>
    </message>
    <message>
        <source>小数位:</source>
        <translation>Decimals:</translation>
    </message>
    <message>
        <source>数制</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>是否有符号</source>
        <translation>Signed</translation>
    </message>
    <message>
        <source>是否先导0</source>
        <translation>Leading zeros</translation>
    </message>
    <message>
        <source>寄存器</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>站号:</source>
        <translation>Station:</translation>
    </message>
    <message>
        <source>类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>地址:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>个数:</source>
        <translation>Count:</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>设定</source>
        <translation>Settable</translation>
    </message>
    <message>
        <source>加密</source>
        <translation>Encrypted</translation>
    </message>
    <message>
        <source>上下限</source>
        <translation>Limits</translation>
    </message>
    <message>
        <source>输入下限:</source>
        <translation>Input minimum:</translation>
    </message>
    <message>
        <source>输入上限:</source>
        <translation>Input maximum:</translation>
    </message>
    <message>
        <source>页面指示灯及快捷键</source>
        <translation>Frame lamps and keys</translation>
    </message>
    <message>
        <source>T 灯:</source>
        <translation>T lamp:</translation>
    </message>
    <message>
        <source>未启用</source>
        <translation>None</translation>
    </message>
    <message>
        <source>T1灯</source>
        <translation>T1 lamp</translation>
    </message>
    <message>
        <source>T2灯</source>
        <translation>T2 lamp</translation>
    </message>
    <message>
        <source>T3灯</source>
        <translation>T3 lamp</translation>
    </message>
    <message>
        <source>T4灯</source>
        <translation>T4 lamp</translation>
    </message>
    <message>
        <source>T5灯</source>
        <translation>T5 lamp</translation>
    </message>
    <message>
        <source>T6灯</source>
        <translation>T6 lamp</translation>
    </message>
    <message>
        <source>T7灯</source>
        <translation>T7 lamp</translation>
    </message>
    <message>
        <source>T8灯</source>
        <translation>T8 lamp</translation>
    </message>
    <message>
        <source>T9灯</source>
        <translation>T9 lamp</translation>
    </message>
    <message>
        <source>T10灯</source>
        <translation>T10 lamp</translation>
    </message>
    <message>
        <source>闪烁</source>
        <translation>Flicker</translation>
    </message>
    <message>
        <source>F 灯:</source>
        <translation>F lamp:</translation>
    </message>
    <message>
        <source>F1灯</source>
        <translation>F1 lamp</translation>
    </message>
    <message>
        <source>F2灯</source>
        <translation>F2 lamp</translation>
    </message>
    <message>
        <source>F3灯</source>
        <translation>F3 lamp</translation>
    </message>
    <message>
        <source>F4灯</source>
        <translation>F4 lamp</translation>
    </message>
    <message>
        <source>F5灯</source>
        <translation>F5 lamp</translation>
    </message>
    <message>
        <source>F6灯</source>
        <translation>F6 lamp</translation>
    </message>
    <message>
        <source>F7灯</source>
        <translation>F7 lamp</translation>
    </message>
    <message>
        <source>F8灯</source>
        <translation>F8 lamp</translation>
    </message>
    <message>
        <source>F9灯</source>
        <translation>F9 lamp</translation>
    </message>
    <message>
        <source>F10灯</source>
        <translation>F10 lamp</translation>
    </message>
    <message>
        <source>按键:</source>
        <translation>Key:</translation>
    </message>
    <message>
        <source>F1键</source>
        <translation>F1 key</translation>
    </message>
    <message>
        <source>F2键</source>
        <translation>F2 key</translation>
    </message>
    <message>
        <source>F3键</source>
        <translation>F3 key</translation>
    </message>
    <message>
        <source>F4键</source>
        <translation>F4 key</translation>
    </message>
    <message>
        <source>F5键</source>
        <translation>F5 key</translation>
    </message>
    <message>
        <source>F6键</source>
        <translation>F6 key</translation>
    </message>
    <message>
        <source>F7键</source>
        <translation>F7 key</translation>
    </message>
    <message>
        <source>F8键</source>
        <translation>F8 key</translation>
    </message>
    <message>
        <source>F9键</source>
        <translation>F9 key</translation>
    </message>
    <message>
        <source>F10键</source>
        <translation>F10 key</translation>
    </message>
    <message>
        <source>触发</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>标准工具栏</source>
        <translation>Standard Toolbar</translation>
    </message>
    <message>
        <source>工程</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>加载通讯库失败，请检查文件是否存在: %1</source>
        <translation>Failed to load the communication library. Please check whether the file exists:%1</translation>
    </message>
    <message>
        <source>加载厂家列表失败，请检查文件是否存在: %1</source>
        <translation>Failed to load the manufacturer list. Please check whether the file exists:%1</translation>
    </message>
    <message>
        <source>加载型号列表失败，请检查文件是否存在: %1</source>
        <translation>Failed to load the model list, please check whether the file exists:%1</translation>
    </message>
    <message>
        <source>行:%1  列:%2</source>
        <translation>Row:%1 Column:%2</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Segmo 主页&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Segmo home page&lt;/a&gt;</translation>
    </message>
    <message>
        <source>未打开工程</source>
        <translation>Project not opened</translation>
    </message>
    <message>
        <source>未保存</source>
        <translation>Not Saved</translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation>Open Project</translation>
    </message>
    <message>
        <source>新建工程</source>
        <translation>New Project</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存工程</source>
        <translation>Save Project</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>另存为...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>另存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>关闭工程</source>
        <translation>Close Project</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>添加画面</source>
        <translation>Add Frame</translation>
    </message>
    <message>
        <source>添加页</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>复制画面</source>
        <translation>Copy frame</translation>
    </message>
    <message>
        <source>复制页</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>删除页面</source>
        <translation>Delete Frame</translation>
    </message>
    <message>
        <source>删除页</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>上移一层</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下移一层</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>上移至顶层</source>
        <translation>Move Top</translation>
    </message>
    <message>
        <source>顶层</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>下移至底层</source>
        <translation>Move Bottom</translation>
    </message>
    <message>
        <source>底层</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>下载工程</source>
        <translation>Download Project</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>上载工程</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>上载</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>制作批量</source>
        <translation>make batch</translation>
    </message>
    <message>
        <source>批量</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>Update Firmware</translation>
    </message>
    <message>
        <source>固件</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>单排仿真</source>
        <translation>Single row simulation</translation>
    </message>
    <message>
        <source>单仿真</source>
        <translation>Single Simulation</translation>
    </message>
    <message>
        <source>双排仿真</source>
        <translation>Double row simulation</translation>
    </message>
    <message>
        <source>双仿真</source>
        <translation>Dual simulation</translation>
    </message>
    <message>
        <source>串口设置</source>
        <translation>Serial</translation>
    </message>
    <message>
        <source>串口</source>
        <translation>Serial</translation>
    </message>
    <message>
        <source>选择机型</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>机型</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation>System Setting</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>动态数字</source>
        <translation>Dynamic</translation>
    </message>
    <message>
        <source>数字串</source>
        <translation>Digital string</translation>
    </message>
    <message>
        <source>驱动安装</source>
        <translation>Install USB Driver</translation>
    </message>
    <message>
        <source>I/O检修说明</source>
        <translation>I/O Maintenance</translation>
    </message>
    <message>
        <source>软件下载中心</source>
        <translation>Software Download Center</translation>
    </message>
    <message>
        <source>LED显示PLC E0错误</source>
        <translation>LED displays &quot;PLC E0&quot; error</translation>
    </message>
    <message>
        <source>LED显示EE xxxx错误</source>
        <translation>LED displays &quot;EE xxxx&quot; error</translation>
    </message>
    <message>
        <source>帮助文档</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>软件升级</source>
        <translation>Software upgrade</translation>
    </message>
    <message>
        <source>官方网站</source>
        <translation>Web Site</translation>
    </message>
    <message>
        <source>关于我们</source>
        <translation>About Us</translation>
    </message>
    <message>
        <source>产品介绍</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>工具包</source>
        <translation>ToolBox</translation>
    </message>
    <message>
        <source>常见错误</source>
        <translation>Common Problem</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>制作批量下载工具</source>
        <translation>make batch download tool</translation>
    </message>
    <message>
        <source>安装USB通讯驱动</source>
        <translation>Install USB Driver</translation>
    </message>
    <message>
        <source>打开Morvane软件下载中心,包括所有软件、驱动、文档等</source>
        <translation>Open the Tavro software download center, including all software, drivers, documents, etc</translation>
    </message>
    <message>
        <source>打开我们官方网站了解最新产品咨询</source>
        <translation>Open our official website for the latest product consultation</translation>
    </message>
    <message>
        <source>最新的LED产品介绍说明书</source>
        <translation>Latest LED product introduction manual</translation>
    </message>
    <message>
        <source>无法保存设置，请检查文件的权限: %1</source>
        <translation>Cannot save the settings, please check the permissions of the file: %1</translation>
    </message>
    <message>
        <source>正在等待另一个程序释放 %1 ……</source>
        <translation>Waiting for another program to release %1 ...</translation>
    </message>
    <message>
        <source>面板无法把工程传回电脑：通讯协议没有上载命令</source>
        <translation>The panel cannot send its project back: the link has no command for it</translation>
    </message>
    <message>
        <source>视图</source>
        <translation>View</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>设置与下载</source>
        <translation>Settings and download</translation>
    </message>
    <message>
        <source>打印...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>导出报告...</source>
        <translation>Export report...</translation>
    </message>
    <message>
        <source>导出寄存器表...</source>
        <translation>Export register map...</translation>
    </message>
    <message>
        <source>导出画面...</source>
        <translation>Export pages...</translation>
    </message>
    <message>
        <source>把全部画面写成电子表格可以打开的 CSV 文件</source>
        <translation>Write every page to a CSV file that a spreadsheet opens</translation>
    </message>
    <message>
        <source>导入画面...</source>
        <translation>Import pages...</translation>
    </message>
    <message>
        <source>用 CSV 文件的各行替换全部画面</source>
        <translation>Replace every page with the rows of a CSV file</translation>
    </message>
    <message>
        <source>在线仿真...</source>
        <translation>Online simulation...</translation>
    </message>
    <message>
        <source>在线仿真</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>调出本画面</source>
        <translation>calls up this page</translation>
    </message>
    <message>
        <source>T 灯闪烁</source>
        <translation>T lamp flickers</translation>
    </message>
    <message>
        <source>F 灯闪烁</source>
        <translation>F lamp flickers</translation>
    </message>
</context>
<context>
    <name>PageEditor</name>
    <message>
        <source>[参数]最大长度2个字符,仅允许数字0-9或字母(A,B,C,D,E,F,H,L,P,U)</source>
        <translation>[Parameter] at most 2 characters, only digits 0-9 or the letters (A,B,C,D,E,F,H,L,P,U)</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>T灯地址未启用,请在菜单[设置/参数设置/状态控制]栏中勾选[使用T灯地址]</source>
        <translation>The T lamp address is not in use; tick [Use T lamp address] under [Setting/System Setting/Status]</translation>
    </message>
    <message>
        <source>当前[参数设置/状态控制]中[使用T灯地址]范围: %1 - %2, 其中%3为时钟点</source>
        <translation>[Use T lamp address] under [System Setting/Status] covers %1 - %2; %3 is the clock point</translation>
    </message>
    <message>
        <source>F灯地址未启用,请在菜单[设置/参数设置/状态控制]栏中勾选[使用按键灯地址]</source>
        <translation>The F lamp address is not in use; tick [Use key lamp address] under [Setting/System Setting/Status]</translation>
    </message>
    <message>
        <source>当前[参数设置/状态控制]中[使用按键灯地址]范围: %1 - %2</source>
        <translation>[Use key lamp address] under [System Setting/Status] covers %1 - %2</translation>
    </message>
    <message>
        <source>按键地址未启用,请在菜单[设置/参数设置/状态控制]栏中勾选[使用按键地址]</source>
        <translation>The key address is not in use; tick [Use key address] under [Setting/System Setting/Status]</translation>
    </message>
    <message>
        <source>当前[参数设置/状态控制]中[使用按键地址]范围: %1 - %2</source>
        <translation>[Use key address] under [System Setting/Status] covers %1 - %2</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>%1 已经被 %2 使用,是否继续操作？</source>
        <translation>%1 is used by %2 already. Continue?</translation>
    </message>
    <message>
        <source>页面 %1: %2</source>
        <translation>Page %1: %2</translation>
    </message>
    <message>
        <source>画面描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>总位数</source>
        <translation>Total digits</translation>
    </message>
    <message>
        <source>小数位</source>
        <translation>Decimals</translation>
    </message>
    <message>
        <source>是否有符号</source>
        <translation>Signed</translation>
    </message>
    <message>
        <source>是否先导0</source>
        <translation>Leading zeros</translation>
    </message>
    <message>
        <source>站号</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>个数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>设定</source>
        <translation>Settable</translation>
    </message>
    <message>
        <source>加密</source>
        <translation>Encrypted</translation>
    </message>
    <message>
        <source>上下限</source>
        <translation>Limits</translation>
    </message>
    <message>
        <source>输入下限</source>
        <translation>Input minimum</translation>
    </message>
    <message>
        <source>输入上限</source>
        <translation>Input maximum</translation>
    </message>
    <message>
        <source>T 灯</source>
        <translation>T lamp</translation>
    </message>
    <message>
        <source>F 灯</source>
        <translation>F lamp</translation>
    </message>
    <message>
        <source>按键</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>T 灯闪烁</source>
        <translation>T lamp flicker</translation>
    </message>
    <message>
        <source>F 灯闪烁</source>
        <translation>F lamp flicker</translation>
    </message>
    <message>
        <source>画面列表</source>
        <translation>Page list</translation>
    </message>
    <message>
        <source>面板预览</source>
        <translation>Panel preview</translation>
    </message>
    <message>
        <source>面板图片</source>
        <translation>Panel picture</translation>
    </message>
</context>
<context>
    <name>PanelProtocol</name>
    <message>
        <source>硬件 | 标志:%1 | 型号:%2 | 版本:%3</source>
        <translation>Hardware | Flag:%1 | Model:%2 | Version:%3</translation>
    </message>
</context>
<context>
    <name>SerialResult</name>
    <message>
        <source>无法打开串口 %1</source>
        <translation>Cannot open serial port %1</translation>
    </message>
    <message>
        <source>%1 发送失败</source>
        <translation>%1 sending failed</translation>
    </message>
    <message>
        <source>%1 校验失败</source>
        <translation>%1 check failed</translation>
    </message>
    <message>
        <source>%1 请求超时</source>
        <translation>%1 request timed out</translation>
    </message>
    <message>
        <source>%1 参数无效</source>
        <translation>%1 invalid parameter</translation>
    </message>
    <message>
        <source>%1 未响应请求</source>
        <translation>%1 did not respond</translation>
    </message>
    <message>
        <source>%1 手动取消</source>
        <translation>%1 cancelled by the user</translation>
    </message>
    <message>
        <source>通讯失败，错误代码: 0x800%1

%2</source>
        <translation>Communication failed, error code: 0x800%1

%2</translation>
    </message>
</context>
<context>
    <name>ToolCommands</name>
    <message>
        <source>安装失败：驱动文件丢失，请在官网下载最新的软件并重新安装！</source>
        <translation>Installation failed: the driver file is missing, please re download the latest software on the official website!</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>仿真或批量工具仍在运行，请先关闭它！</source>
        <translation>A simulator or the batch tool is still running, please close it first!</translation>
    </message>
    <message>
        <source>[3001] 文件丢失,请重新安装软件！</source>
        <translation>[3001] A file is missing, please reinstall the software!</translation>
    </message>
    <message>
        <source>[3001] 仿真文件丢失,请重新安装软件！</source>
        <translation>[3001] The simulation file is missing, please reinstall the software!</translation>
    </message>
    <message>
        <source>无法启动程序 %1：%2</source>
        <translation>Cannot start the program %1: %2</translation>
    </message>
    <message>
        <source>找不到文件 %1，请重新安装软件！</source>
        <translation>The file %1 is missing, please reinstall the software!</translation>
    </message>
    <message>
        <source>没有可以打开 %1 的程序，请安装 PDF 阅读器或手动打开该文件。</source>
        <translation>No program to open %1 was found. Install a PDF viewer, or open the file yourself.</translation>
    </message>
    <message>
        <source>没有可以打开网页的程序，请在浏览器中打开：%1</source>
        <translation>No program to open web pages was found. Open this address in a browser: %1</translation>
    </message>
    <message>
        <source>Linux 内核自带该下载线的驱动，无需安装。</source>
        <translation>Linux brings the download cable's driver with its kernel: there is nothing to install.</translation>
    </message>
    <message>
        <source>下载线 (USB %1) 未连接。插入后，它会显示在串口列表中。</source>
        <translation>The download cable (USB %1) is not plugged in. Once it is, it appears in the port list.</translation>
    </message>
    <message>
        <source>下载线 (USB %1) 已连接：%2（%3）</source>
        <translation>The download cable (USB %1) is plugged in: %2 (%3)</translation>
    </message>
    <message>
        <source>可以打开该串口。</source>
        <translation>The port can be opened.</translation>
    </message>
    <message>
        <source>不能打开该串口：%1</source>
        <translation>The port cannot be opened: %1</translation>
    </message>
    <message>
        <source>udev 规则未安装：安装 Segmo 软件包后会安装它（%1）。</source>
        <translation>The udev rule is not installed: the Segmo package installs it (%1).</translation>
    </message>
    <message>
        <source>udev 规则已安装：%1</source>
        <translation>The udev rule is installed: %1</translation>
    </message>
    <message>
        <source>下载线</source>
        <translation>Download cable</translation>
    </message>
    <message>
        <source>在线仿真</source>
        <translation>Online simulation</translation>
    </message>
    <message>
        <source>在线仿真只支持通过 Modbus 连接的 PLC：%1。</source>
        <translation>The online simulation reads PLCs linked over Modbus only: %1.</translation>
    </message>
    <message>
        <source>无法写入 %1：%2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>UpdateCommand</name>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>[10003] 文件丢失，请去Morvane官网重新下载安装软件！</source>
        <translation>[10003] A file is missing, please download and reinstall the software from the Morvane website!</translation>
    </message>
    <message>
        <source>你已经关闭自动更新，是否立即打开？</source>
        <translation>You have turned off automatic update. Do you want to turn it on now?</translation>
    </message>
    <message>
        <source>网络错误连接失败，请检查本机是否联网！</source>
        <translation>Network error connection failed, please check whether this machine is connected!</translation>
    </message>
    <message>
        <source>当前已经是最新版本了！</source>
        <translation>The current version is already the latest!</translation>
    </message>
    <message>
        <source>上一次检查更新还没有结束，请稍后再试！</source>
        <translation>The previous update check has not finished yet, please try again later!</translation>
    </message>
</context>
<context>
    <name>PortFailure</name>
    <message>
        <source>%1：不是串口设备</source>
        <translation>%1: not a serial device</translation>
    </message>
    <message>
        <source>%1：权限不足。请把您的用户加入拥有该设备的组 %2（sudo usermod -aG %2 $USER），然后重新登录。</source>
        <translation>%1: permission denied. Add your user to the group %2 that owns the device (sudo usermod -aG %2 $USER) and log in again.</translation>
    </message>
    <message>
        <source>%1：权限不足。只有设备的所有者 %2 可以打开它。Segmo 的下载线由 udev 规则 60-segmo-cable.rules 交给登录用户和 dialout 组（重新插入下载线）；其他适配器请让管理员添加类似的规则。</source>
        <translation>%1: permission denied. Only its owner %2 may open the device. Segmo&apos;s download cable is given to the logged-in user and the dialout group by the udev rule 60-segmo-cable.rules (plug the cable in again); for other adapters ask the administrator for a similar rule.</translation>
    </message>
    <message>
        <source>%1：设备不存在</source>
        <translation>%1: no such device</translation>
    </message>
    <message>
        <source>%1：已被进程 %2 占用（锁文件 %3）</source>
        <translation>%1: in use by process %2 (lock file %3)</translation>
    </message>
    <message>
        <source>%1：已被其他程序占用；如果没有程序在用它，那是被强行结束的程序留下的独占模式：请重新插拔下载线（或以 root 用户打开它一次）</source>
        <translation>%1: in use by another program; if no program uses it, a program that was killed left it exclusive: unplug and replug the cable (or open it once as root)</translation>
    </message>
    <message>
        <source>COM%1 没有对应的设备</source>
        <translation>COM%1 has no device</translation>
    </message>
</context>
<context>
    <name>ProjectReport</name>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>镜像中</source>
        <translation>In the image</translation>
    </message>
    <message>
        <source>镜像中为 %1</source>
        <translation>%1 in the image</translation>
    </message>
    <message>
        <source>…（全文见下）</source>
        <translation>… (in full below)</translation>
    </message>
    <message>
        <source>画面描述</source>
        <translation>Page descriptions</translation>
    </message>
    <message>
        <source>是</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>no</translation>
    </message>
    <message>
        <source>%1 位</source>
        <translation>%1 bits</translation>
    </message>
    <message>
        <source>工程</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>工程文件</source>
        <translation>Project file</translation>
    </message>
    <message>
        <source>显示器型号</source>
        <translation>Panel model</translation>
    </message>
    <message>
        <source>PLC</source>
        <translation>PLC</translation>
    </message>
    <message>
        <source>站号</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>数据位</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>校验</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>停止位</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>通讯类型</source>
        <translation>Line type</translation>
    </message>
    <message>
        <source>画面数</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>（密码）</source>
        <translation> (password)</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>寄存器</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>位数</source>
        <translation>Digits</translation>
    </message>
    <message>
        <source>小数</source>
        <translation>Decimals</translation>
    </message>
    <message>
        <source>有符号</source>
        <translation>Signed</translation>
    </message>
    <message>
        <source>前导零</source>
        <translation>Leading zeros</translation>
    </message>
    <message>
        <source>可设定</source>
        <translation>Settable</translation>
    </message>
    <message>
        <source>T 灯</source>
        <translation>T lamp</translation>
    </message>
    <message>
        <source>F 灯</source>
        <translation>F lamp</translation>
    </message>
    <message>
        <source>F 键</source>
        <translation>F key</translation>
    </message>
    <message>
        <source>闪烁</source>
        <translation>flickers</translation>
    </message>
    <message>
        <source>按键与指示灯</source>
        <translation>Keys and lamps</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>F 键 → 画面</source>
        <translation>F key → page</translation>
    </message>
    <message>
        <source>F 灯 → 画面</source>
        <translation>F lamp → page</translation>
    </message>
    <message>
        <source>F 灯闪烁</source>
        <translation>F lamp flicker</translation>
    </message>
    <message>
        <source>T 灯 → 画面</source>
        <translation>T lamp → page</translation>
    </message>
    <message>
        <source>T 灯闪烁</source>
        <translation>T lamp flicker</translation>
    </message>
    <message>
        <source>不使用</source>
        <translation>not used</translation>
    </message>
    <message>
        <source>主画面与选项</source>
        <translation>Home display and options</translation>
    </message>
    <message>
        <source>报警</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>左自定义区</source>
        <translation>Left custom area</translation>
    </message>
    <message>
        <source>右自定义区</source>
        <translation>Right custom area</translation>
    </message>
    <message>
        <source>六位显示</source>
        <translation>Six-digit mode</translation>
    </message>
    <message>
        <source>蜂鸣器</source>
        <translation>Buzzer</translation>
    </message>
    <message>
        <source>按键寄存器</source>
        <translation>Key register</translation>
    </message>
    <message>
        <source>F 灯寄存器</source>
        <translation>F lamp register</translation>
    </message>
    <message>
        <source>T 灯寄存器</source>
        <translation>T lamp register</translation>
    </message>
    <message>
        <source>亮度</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>动态文本</source>
        <translation>Dynamic text</translation>
    </message>
    <message>
        <source>寄存器 %1</source>
        <translation>Register %1</translation>
    </message>
    <message>
        <source>屏保与开机文本</source>
        <translation>Screen saver and boot text</translation>
    </message>
    <message>
        <source>屏保时间（分钟）</source>
        <translation>Screen saver after (minutes)</translation>
    </message>
    <message>
        <source>屏保方式</source>
        <translation>Screen saver mode</translation>
    </message>
    <message>
        <source>屏保文本</source>
        <translation>Screen saver text</translation>
    </message>
    <message>
        <source>开机文本</source>
        <translation>Boot text</translation>
    </message>
    <message>
        <source>开机时间（秒）</source>
        <translation>Boot text time (seconds)</translation>
    </message>
    <message>
        <source>画面显示</source>
        <translation>What each page shows</translation>
    </message>
    <message>
        <source>寄存器表</source>
        <translation>Register map</translation>
    </message>
    <message>
        <source>位</source>
        <translation>Bits</translation>
    </message>
    <message>
        <source>读写</source>
        <translation>Access</translation>
    </message>
    <message>
        <source>用途</source>
        <translation>Uses</translation>
    </message>
    <message>
        <source>冲突</source>
        <translation>Conflict</translation>
    </message>
    <message>
        <source>工程报告：%1</source>
        <translation>Project report: %1</translation>
    </message>
    <message>
        <source>关闭背光</source>
        <translation>Backlight off</translation>
    </message>
    <message>
        <source>屏保亮度</source>
        <translation>Dimmed</translation>
    </message>
    <message>
        <source>显示数字串</source>
        <translation>Show text</translation>
    </message>
    <message>
        <source>无校验</source>
        <translation>None</translation>
    </message>
    <message>
        <source>偶校验</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>奇校验</source>
        <translation>Odd</translation>
    </message>
</context>
<context>
    <name>RegisterMap</name>
    <message>
        <source>%1 类型的寄存器以 %2 写入面板，面板按 PLC 的 %3 读取：%4</source>
        <translation>registers of type %1 go to the panel as %2, which it reads as the PLC&apos;s %3: %4</translation>
    </message>
    <message>
        <source>寄存器 %1：%2</source>
        <translation>register %1: %2</translation>
    </message>
    <message>
        <source>画面 %1</source>
        <translation>page %1</translation>
    </message>
    <message>
        <source>画面 %1 &quot;%2&quot;</source>
        <translation>page %1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 位</source>
        <translation>%1 digits</translation>
    </message>
    <message>
        <source>%1 位小数</source>
        <translation>decimals %1</translation>
    </message>
    <message>
        <source>有符号</source>
        <translation>signed</translation>
    </message>
    <message>
        <source>无符号</source>
        <translation>unsigned</translation>
    </message>
    <message>
        <source>前导零</source>
        <translation>leading zeros</translation>
    </message>
    <message>
        <source>可设定 %1–%2</source>
        <translation>settable %1–%2</translation>
    </message>
    <message>
        <source>可设定</source>
        <translation>settable</translation>
    </message>
    <message>
        <source>（密码）</source>
        <translation> (password)</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>一个位有多个用途：%1</source>
        <translation>one bit with several uses: %1</translation>
    </message>
    <message>
        <source>一个字有多个用途：%1</source>
        <translation>one word with several uses: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>32 位寄存器的高字另有用途：%1</source>
        <translation>the high word of a 32-bit register has another use: %1</translation>
    </message>
    <message>
        <source>既按 16 位又按 32 位读取</source>
        <translation>read as 16 and as 32 bits</translation>
    </message>
    <message>
        <source>F%1 按键位</source>
        <translation>F%1 key bit</translation>
    </message>
    <message>
        <source>F%1 指示灯位</source>
        <translation>F%1 lamp bit</translation>
    </message>
    <message>
        <source>T%1 指示灯位</source>
        <translation>T%1 lamp bit</translation>
    </message>
    <message>
        <source>时钟点位</source>
        <translation>clock point bit</translation>
    </message>
    <message>
        <source>报警</source>
        <translation>alarm</translation>
    </message>
    <message>
        <source>左自定义区</source>
        <translation>left custom area</translation>
    </message>
    <message>
        <source>右自定义区</source>
        <translation>right custom area</translation>
    </message>
    <message>
        <source>蜂鸣器位</source>
        <translation>buzzer bit</translation>
    </message>
    <message>
        <source>动态文本</source>
        <translation>dynamic text</translation>
    </message>
    <message>
        <source>%1 的高字</source>
        <translation>high word of %1</translation>
    </message>
    <message>
        <source>读写</source>
        <translation>read and written</translation>
    </message>
    <message>
        <source>写</source>
        <translation>written</translation>
    </message>
    <message>
        <source>读</source>
        <translation>read</translation>
    </message>
</context>
<context>
    <name>ReportCommands</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>无法读取编译后的画面数据。</source>
        <translation>The compiled image cannot be read back.</translation>
    </message>
    <message>
        <source>导出报告</source>
        <translation>Export report</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>导出寄存器表</source>
        <translation>Export register map</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
</context>
<context>
    <name>ProjectDocument</name>
    <message>
        <source>撤销 %1</source>
        <translation>Undo %1</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做 %1</source>
        <translation>Redo %1</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>是否保存当前工程？</source>
        <translation>Do you want to save the current project?</translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation>Open Project</translation>
    </message>
    <message>
        <source>[101] 打开工程失败：无效的文件格式！</source>
        <translation>[101] Failed to open project: Invalid file format!</translation>
    </message>
    <message>
        <source>[100] 打开工程失败：文件不存在！</source>
        <translation>[100] Failed to open project: the file does not exist!</translation>
    </message>
    <message>
        <source>[100] 打开工程失败：请检查文件是否被占用！</source>
        <translation>[100] Failed to open project: Please check if the file is occupied!</translation>
    </message>
    <message>
        <source>工程 %1 已在另一个 Segmo 中打开（%2）。
两个窗口保存同一个工程时，先保存的修改会丢失。仍然打开吗？</source>
        <translation>The project %1 is open in another Segmo (%2).
When two windows save one project, the changes saved first are lost. Open it anyway?</translation>
    </message>
    <message>
        <source>工程文件 %1 在打开或上次保存之后被其他程序修改过。
是：覆盖它；否：另存为其他文件；取消：不保存。</source>
        <translation>Another program has changed the project file %1 since it was opened or last saved.
Yes: overwrite it; No: save under another name; Cancel: do not save.</translation>
    </message>
    <message>
        <source>另存工程</source>
        <translation>Save Project As</translation>
    </message>
    <message>
        <source>保存工程失败，请检查文件是否被占用！</source>
        <translation>Failed to save the project, please check whether the file is occupied!</translation>
    </message>
    <message>
        <source>Kavio 工程 (*.kavio);;所有文件 (*)</source>
        <translation>Kavio Project (*.kavio);;All files (*)</translation>
    </message>
</context>
<context>
    <name>ProjectEditCommands</name>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>最后一个画面不允许删除！</source>
        <translation>The last frame cannot be deleted!</translation>
    </message>
    <message>
        <source>选择机型</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation>System Setting</translation>
    </message>
    <message>
        <source>动态数字</source>
        <translation>Dynamic</translation>
    </message>
</context>
<context>
    <name>PageSheetCommands</name>
    <message>
        <source>导出画面</source>
        <translation>Export pages</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>PLC 型号不在 PLC 列表中，请先选择机型！</source>
        <translation>The project's PLC is not in the PLC list; choose the model first.</translation>
    </message>
    <message>
        <source>导入画面</source>
        <translation>Import pages</translation>
    </message>
    <message>
        <source>另有 %1 处错误</source>
        <translation>and %1 more faults</translation>
    </message>
    <message>
        <source>%1 有错误，工程没有改变：
%2</source>
        <translation>%1 has faults; the project is unchanged:
%2</translation>
    </message>
</context>
<context>
    <name>DlgOnlineSimulation</name>
    <message>
        <source>在线仿真</source>
        <translation>Online simulation</translation>
    </message>
    <message>
        <source>仿真器从运行中的 PLC（%1）读取寄存器。默认只读：写入 PLC 需在仿真窗口中打开“Write to PLC”。</source>
        <translation>The simulator reads the registers of the running PLC (%1). It only reads: to write to the PLC, turn on &quot;Write to PLC&quot; in the simulator's window.</translation>
    </message>
    <message>
        <source>PLC 的串口或地址</source>
        <translation>PLC port or address</translation>
    </message>
    <message>
        <source>PLC 的串口或地址(&amp;P):</source>
        <translation>PLC &amp;port or address:</translation>
    </message>
    <message>
        <source>单排(&amp;1)</source>
        <translation>&amp;One row</translation>
    </message>
    <message>
        <source>双排(&amp;2)</source>
        <translation>&amp;Two rows</translation>
    </message>
    <message>
        <source>显示:</source>
        <translation>Rows:</translation>
    </message>
</context>
<context>
    <name>ReportPreviewDialog</name>
    <message>
        <source>打印(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>页码</source>
        <translation>Page number</translation>
    </message>
    <message>
        <source>打印预览</source>
        <translation>Print preview</translation>
    </message>
</context>
</TS>
