<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>DialogSnapshot</name>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放弃在此窗口中所做的修改吗？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandReplyBox</name>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[%1] 命令成功</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSerialCommandBase</name>
    <message>
        <source>握手</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读取</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>写入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取机型</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompileCheck</name>
    <message>
        <source>编译工程失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程数据超过最大容量: %1 字节！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>页面数量不能超过 %1 个！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程参数超出面板数据的范围: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgAboutUs</name>
    <message>
        <source>此版本无法验证软件更新。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于我们</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点击即可访问官方网站，查看最新软件与产品资讯！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>官方网站 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告：本软件受著作权法保护。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgDownProgress</name>
    <message>
        <source>警告：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固件文件是为其他型号的面板制作的。

面板：%1
固件文件：%2

写入其他型号的固件可能使面板无法使用。仍要写入吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>型号 %1，标志 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按下CTRL,将强制更新...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编译完成，准备下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>强制下载所有文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在下载工程时,请勿断电或拔掉下载线！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载工程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中断传输会造成数据错误，是否关闭？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载记录</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgIOCheck</name>
    <message>
        <source>输入输出检修说明</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPlcError</name>
    <message>
        <source>常见问题</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>如果LED显示&lt;span style=&apos;color:red; font-weight:bold;&apos;&gt; PLC E0 &lt;/span&gt;则可能有以下原因：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. 电源不稳定: 请使用&lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;DC24V/2A&lt;/span&gt;以上的开关电源;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. PLC使用了不兼容的指令,请参考安装目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文档;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. PLC程序结尾需要手动添加&lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;END&lt;/span&gt;指令;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4. 尝试重新拨动&lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;PLC开关&lt;/span&gt;后试试;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>如果LED显示&lt;span style=&apos;color:red; font-weight:bold;&apos;&gt; EE xxxx &lt;/span&gt;则表示：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. 非0时触发报警, 其中&lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;xxxx&lt;/span&gt;表示当前寄存器数值;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. 如未使用到报警, 请在&lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;菜单/参数设置/报警&lt;/span&gt;页面中去掉&lt;span style=&apos;color:red; font-weight:bold;&apos;&gt;启用&lt;/span&gt;的勾选框;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>如果仍无法解决,请致电我司技术支持</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>常见问题说明</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSetDynamicText</name>
    <message>
        <source>面板无法显示该字符：只能显示 0-9、A B C D E F H L P U、- 和空格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>动态数字串</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大行数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>行数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否滑动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启用滑动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示速度:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>寄存器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>站号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>类型:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>地址:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>寄存器个数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数值为0时内容不显示！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内容</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[数值]只允许输入数字0-9,范围为0-65535</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[内容]最大长度24个字符,仅允许数字0-9或字母(A,B,C,D,E,F,H,L,P,U,-)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数值项不允许为空！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内容项不允许为空！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>动态文本行</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSetPlc</name>
    <message>
        <source>产品型号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;1.外接220V交流电源&lt;/p&gt;&lt;p&gt;2.输入10点,输出10点&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择型号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备厂家</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLC厂家:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLC型号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>波特率:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据位:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止位:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校验位:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无校验</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>偶校验</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>奇校验</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯方式:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>默认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建工程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编辑工程</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSetSerialPort</name>
    <message>
        <source>通讯设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择串口号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>刷新串口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>联机测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择正确的串口号！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgTextmonitor</name>
    <message>
        <source>面板只能显示 0-9、A B C D E F H L P U、- 和空格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>面板无法显示该字符：只能显示 0-9、A B C D E F H L P U、- 和空格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>寄存器冲突</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>常规</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏保</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏保时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏保时间设为0，无屏保</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭背光</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏保亮度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示数字串</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文本:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注：最大长度24个字符,仅允许数字0-9或字母(A,B,C,D,E,F,H,L,P,U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启用滑动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示速度:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示亮度:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启用设置导航灯(上/下/确认/移位)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>状态控制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备站号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用按键地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>寄存器类型:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>地址:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>默认M8080-M8089</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用按键灯地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用T灯地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否启用6位数据显示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否自定义左地址(左两位或上排)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>小数位:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否有符号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否先导0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否自定义右地址(右四位或下排)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报警</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 蜂鸣器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>控制蜂鸣器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其他参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭按键声音</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开机文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否启用开机文字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 文本内容:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否滑动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>持续显示时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(秒)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>范围:%1-%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>范围:%1-%2  %3为时钟点,%4为T9灯,%5为T10灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏保显示文本串不能为空！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左两位或上排</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右四位或下排</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏保文字速度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按键寄存器类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按键寄存器地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按键灯寄存器类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按键灯寄存器地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T 灯寄存器类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T 灯寄存器地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左两位寄存器类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左两位寄存器地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左两位小数位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右四位寄存器类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右四位寄存器地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右四位小数位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报警寄存器类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报警寄存器地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蜂鸣器寄存器类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蜂鸣器寄存器地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开机文字速度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启用报警</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启用蜂鸣器控制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左两位有符号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右四位有符号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左两位先导0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右四位先导0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏保亮度等级</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadController</name>
    <message>
        <source>打开串口 %1 失败，请检查串口设置！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载已取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadJob</name>
    <message>
        <source>用户确认写入其他型号的固件(标志:%1 型号:%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在初始化[下载工程]任务...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在更新固件时,请勿断电或拔掉下载线！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载完成...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载失败...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载工程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在下载工程时,请勿断电或拔掉下载线！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在下载工程...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存完毕...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前固件需要升级,但不支持当前的WinXP...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请使用Win7以上系统升级固件...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[N/O] 标志:%1-%2 | 型号:%3-%4 | 版本:%5-%6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固件文件属于其他型号(标志:%1 型号:%2)，面板为(标志:%3 型号:%4)，不更新固件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载已取消...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportFile</name>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 是工程文件本身，请选择其他文件！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写入 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已导出到 %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>参数区</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数显示:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注：最大长度2个字符,仅允许数字0-9或字母(A,B,C,D,E,F,H,L,P,U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注：仅允许数字0-9或字母(A,B,C,D,E,F,H,L,P,U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画面描述:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>总位数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>小数位:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否有符号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否先导0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>寄存器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>站号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>类型:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>地址:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>个数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加密</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上下限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入下限:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入上限:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>页面指示灯及快捷键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T 灯:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未启用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T1灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T2灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T3灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T4灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T5灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T6灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T7灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T8灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T9灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T10灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>闪烁</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F 灯:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F1灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F2灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F3灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F4灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F5灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F6灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F7灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F8灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F9灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F10灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按键:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F1键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F2键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F3键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F4键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F5键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F6键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F7键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F8键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F9键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F10键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>触发</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准工具栏</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加载通讯库失败，请检查文件是否存在: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加载厂家列表失败，请检查文件是否存在: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加载型号列表失败，请检查文件是否存在: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>行:%1  列:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Segmo 主页&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未打开工程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建工程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存工程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另存为...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭工程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加画面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制画面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除页面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上移一层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上移</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下移一层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下移</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上移至顶层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>顶层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下移至底层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>底层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载工程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上载工程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制作批量</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批量</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单排仿真</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单仿真</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>双排仿真</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>双仿真</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择机型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>机型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>动态数字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数字串</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>驱动安装</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O检修说明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软件下载中心</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LED显示PLC E0错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LED显示EE xxxx错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助文档</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软件升级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>官方网站</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于我们</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>产品介绍</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工具包</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>常见错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另存为</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制作批量下载工具</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安装USB通讯驱动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开Morvane软件下载中心,包括所有软件、驱动、文档等</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开我们官方网站了解最新产品咨询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最新的LED产品介绍说明书</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法保存设置，请检查文件的权限: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在等待另一个程序释放 %1 ……</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>面板无法把工程传回电脑：通讯协议没有上载命令</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>视图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>撤销</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重做</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编辑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置与下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出报告...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出寄存器表...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出画面...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>把全部画面写成电子表格可以打开的 CSV 文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入画面...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用 CSV 文件的各行替换全部画面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在线仿真...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在线仿真</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>调出本画面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T 灯闪烁</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F 灯闪烁</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageEditor</name>
    <message>
        <source>[参数]最大长度2个字符,仅允许数字0-9或字母(A,B,C,D,E,F,H,L,P,U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T灯地址未启用,请在菜单[设置/参数设置/状态控制]栏中勾选[使用T灯地址]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前[参数设置/状态控制]中[使用T灯地址]范围: %1 - %2, 其中%3为时钟点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F灯地址未启用,请在菜单[设置/参数设置/状态控制]栏中勾选[使用按键灯地址]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前[参数设置/状态控制]中[使用按键灯地址]范围: %1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按键地址未启用,请在菜单[设置/参数设置/状态控制]栏中勾选[使用按键地址]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前[参数设置/状态控制]中[使用按键地址]范围: %1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已经被 %2 使用,是否继续操作？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>页面 %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画面描述</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>总位数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>小数位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否有符号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否先导0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>站号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>个数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加密</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上下限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入下限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入上限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T 灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F 灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T 灯闪烁</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F 灯闪烁</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画面列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>面板预览</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>面板图片</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PanelProtocol</name>
    <message>
        <source>硬件 | 标志:%1 | 型号:%2 | 版本:%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SerialResult</name>
    <message>
        <source>无法打开串口 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 发送失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 校验失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 请求超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 参数无效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 未响应请求</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 手动取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯失败，错误代码: 0x800%1

%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolCommands</name>
    <message>
        <source>安装失败：驱动文件丢失，请在官网下载最新的软件并重新安装！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>仿真或批量工具仍在运行，请先关闭它！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[3001] 文件丢失,请重新安装软件！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[3001] 仿真文件丢失,请重新安装软件！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法启动程序 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>找不到文件 %1，请重新安装软件！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有可以打开 %1 的程序，请安装 PDF 阅读器或手动打开该文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有可以打开网页的程序，请在浏览器中打开：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linux 内核自带该下载线的驱动，无需安装。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载线 (USB %1) 未连接。插入后，它会显示在串口列表中。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载线 (USB %1) 已连接：%2（%3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可以打开该串口。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不能打开该串口：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>udev 规则未安装：安装 Segmo 软件包后会安装它（%1）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>udev 规则已安装：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载线</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在线仿真</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在线仿真只支持通过 Modbus 连接的 PLC：%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写入 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateCommand</name>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[10003] 文件丢失，请去Morvane官网重新下载安装软件！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>你已经关闭自动更新，是否立即打开？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络错误连接失败，请检查本机是否联网！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前已经是最新版本了！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上一次检查更新还没有结束，请稍后再试！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortFailure</name>
    <message>
        <source>%1：不是串口设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：权限不足。请把您的用户加入拥有该设备的组 %2（sudo usermod -aG %2 $USER），然后重新登录。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：权限不足。只有设备的所有者 %2 可以打开它。Segmo 的下载线由 udev 规则 60-segmo-cable.rules 交给登录用户和 dialout 组（重新插入下载线）；其他适配器请让管理员添加类似的规则。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：设备不存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：已被进程 %2 占用（锁文件 %3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：已被其他程序占用；如果没有程序在用它，那是被强行结束的程序留下的独占模式：请重新插拔下载线（或以 root 用户打开它一次）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM%1 没有对应的设备</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProjectReport</name>
    <message>
        <source>，</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>镜像中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>镜像中为 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>…（全文见下）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画面描述</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>否</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示器型号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>站号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>波特率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校验</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画面数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（密码）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>描述</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>寄存器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>小数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有符号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>前导零</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可设定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T 灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F 灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F 键</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>闪烁</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按键与指示灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F 键 → 画面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F 灯 → 画面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F 灯闪烁</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T 灯 → 画面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T 灯闪烁</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不使用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主画面与选项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报警</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左自定义区</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右自定义区</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>六位显示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蜂鸣器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按键寄存器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F 灯寄存器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T 灯寄存器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>亮度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>动态文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>寄存器 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏保与开机文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏保时间（分钟）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏保方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏保文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开机文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开机时间（秒）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画面显示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>寄存器表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读写</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用途</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冲突</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程报告：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭背光</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏保亮度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示数字串</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无校验</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>偶校验</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>奇校验</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegisterMap</name>
    <message>
        <source>%1 类型的寄存器以 %2 写入面板，面板按 PLC 的 %3 读取：%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>寄存器 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画面 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画面 %1 &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 位小数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有符号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无符号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>前导零</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可设定 %1–%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可设定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（密码）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一个位有多个用途：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一个字有多个用途：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32 位寄存器的高字另有用途：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>既按 16 位又按 32 位读取</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F%1 按键位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F%1 指示灯位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T%1 指示灯位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时钟点位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报警</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左自定义区</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右自定义区</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蜂鸣器位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>动态文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 的高字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读写</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>写</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportCommands</name>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取编译后的画面数据。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出寄存器表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProjectDocument</name>
    <message>
        <source>撤销 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>撤销</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重做 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重做</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否保存当前工程？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[101] 打开工程失败：无效的文件格式！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[100] 打开工程失败：文件不存在！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[100] 打开工程失败：请检查文件是否被占用！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程 %1 已在另一个 Segmo 中打开（%2）。
两个窗口保存同一个工程时，先保存的修改会丢失。仍然打开吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工程文件 %1 在打开或上次保存之后被其他程序修改过。
是：覆盖它；否：另存为其他文件；取消：不保存。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另存工程</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存工程失败，请检查文件是否被占用！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kavio 工程 (*.kavio);;所有文件 (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProjectEditCommands</name>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最后一个画面不允许删除！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择机型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>动态数字</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageSheetCommands</name>
    <message>
        <source>导出画面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLC 型号不在 PLC 列表中，请先选择机型！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入画面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另有 %1 处错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 有错误，工程没有改变：
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgOnlineSimulation</name>
    <message>
        <source>在线仿真</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>仿真器从运行中的 PLC（%1）读取寄存器。默认只读：写入 PLC 需在仿真窗口中打开“Write to PLC”。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLC 的串口或地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLC 的串口或地址(&amp;P):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单排(&amp;1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>双排(&amp;2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportPreviewDialog</name>
    <message>
        <source>打印(&amp;P)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缩放</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>页码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印预览</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
