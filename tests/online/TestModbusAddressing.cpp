/*
 * Checks how the online simulation finds each register in a PLC and how it asks for it, through
 * data-driven pairs of slots: each `_data` slot builds named rows, and the matching slot fetches
 * one row, calls the library and compares the result. Refused inputs share one convention: the
 * expected text starts with "refused: " followed by a fragment that the returned reason must
 * contain. The helper `registers` turns compact text entries into `OnlineRegister` lists. The
 * helper `described` turns the planned `PollBlock`s back into text, so whole plans compare as
 * string lists. `tableName` and `tableOf` share one table order: co, di, ir, hr.
 */
#include "online/ModbusAddressMap.h"
#include "online/ModbusAsciiFrame.h"
#include "online/PlcTarget.h"
#include "online/PollPlan.h"

#include <QtTest>

// Where the online simulation finds each register in a PLC and how it asks
// for it: the address maps at their limits, the fewest read requests, the
// ASCII frame and the link's texts.
class TestModbusAddressing : public QObject
{
    Q_OBJECT

private slots:
    void addressMap_data();
    void addressMap();
    void pollPlan_data();
    void pollPlan();
    void asciiFrameEncodes();
    void asciiFrameDecodes_data();
    void asciiFrameDecodes();
    void target_data();
    void target();
    void line_data();
    void line();
};

namespace {

using Modbus::Table;
using Scheme = ModbusAddressMap::Scheme;

// Indexes by the enum's integer value, so this order must follow `Modbus::Table`: coils, discrete
// inputs, input registers, holding registers.
const char* tableName(Table table)
{
    static const char* const names[] = {"co", "di", "ir", "hr"};
    return names[int(table)];
}

// Inverse of `tableName`, using the same order; only those four short names are used by the rows.
Table tableOf(const QString& name)
{
    static const QStringList names = {"co", "di", "ir", "hr"};
    return Table(names.indexOf(name));
}

// "UNIT TABLE FIRST[-LAST][p]": one register per address; "p" makes FIRST
// the low word of a 32-bit pair (the next address is its high word).
QVector<OnlineRegister> registers(const QStringList& entries)
{
    QVector<OnlineRegister> out;
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char(' '));
        QString range = parts[2];
        const bool pair = range.endsWith(QLatin1Char('p'));
        range.remove(QLatin1Char('p'));
        const QStringList ends = range.split(QLatin1Char('-'));
        const int first = ends[0].toInt();
        // Without "-LAST", a single address spans one register, or two when it is a pair.
        const int last = ends.size() > 1 ? ends[1].toInt() : first + (pair ? 1 : 0);
        for (int address = first; address <= last; ++address) {
            OnlineRegister reg;
            reg.unit = parts[0].toInt();
            reg.cell = {tableOf(parts[1]), quint16(address)};
            // Only the first address of a pair carries the flag; its high word is an ordinary
            // register.
            reg.lowOfPair = pair && address == first;
            out.append(reg);
        }
    }
    return out;
}

// Writes each block as "UNIT TABLE START+COUNT", for example "1 hr 100+2" for addresses 100 and
// 101.
QStringList described(const QVector<PollBlock>& blocks)
{
    QStringList out;
    for (const PollBlock& b : blocks)
        out << QStringLiteral("%1 %2 %3+%4")
                   .arg(b.unit)
                   .arg(tableName(b.table))
                   .arg(b.start)
                   .arg(b.count);
    return out;
}

} // namespace

void TestModbusAddressing::addressMap_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QString>("type");
    QTest::addColumn<quint32>("address");
    QTest::addColumn<bool>("bitUse");
    // The cell as "TABLE ADDRESS", or "refused: " and a part of the reason.
    QTest::addColumn<QString>("expected");

    // The scheme travels as an int in the data column and is cast back to `Scheme` in
    // `addressMap`.
    const int tables = int(Scheme::Tables);
    const int delta = int(Scheme::Delta);
    QTest::newRow("4X0") << tables << "4X" << 0u << false << "hr 0";
    QTest::newRow("4X65535") << tables << "4X" << 65535u << false << "hr 65535";
    // One past the 16-bit range, so the map refuses it even though `quint32` can hold it.
    QTest::newRow("4X65536") << tables << "4X" << 65536u << false
                             << "refused: beyond Modbus's addresses 0-65535";
    QTest::newRow("0X5") << tables << "0X" << 5u << true << "co 5";
    QTest::newRow("1X7") << tables << "1X" << 7u << true << "di 7";
    QTest::newRow("3X9") << tables << "3X" << 9u << false << "ir 9";
    // In the plain tables scheme, the image's M bits become coils and its D words become holding
    // registers at the same number.
    QTest::newRow("image M") << tables << "M" << 10u << true << "co 10";
    QTest::newRow("image D") << tables << "D" << 7u << false << "hr 7";
    QTest::newRow("tables X") << tables << "X" << 1u << true << "refused: 0X, 1X, 3X and 4X";
    QTest::newRow("lower-case 4x")
        << tables << "4x" << 1u << false << "refused: no register type \"4x\"";

    // Delta's bases, as the rows show: S from coil 0, X from input 1024, Y from coil 1280, T from
    // 1536, M from 2048, C from 3584, D from holding register 4096.
    QTest::newRow("S0") << delta << "S" << 0u << true << "co 0";
    QTest::newRow("S1023") << delta << "S" << 1023u << true << "co 1023";
    QTest::newRow("S1024") << delta << "S" << 1024u << true << "refused: outside the range";
    QTest::newRow("X0") << delta << "X" << 0u << true << "di 1024";
    // X numbers are octal: X17 is 1×8+7 = 15, so 1024+15 = 1039; X377 is 255, giving 1279.
    QTest::newRow("X17 octal") << delta << "X" << 17u << true << "di 1039";
    // The digit 8 is not octal, so the address is refused rather than read as decimal.
    QTest::newRow("X18 no octal") << delta << "X" << 18u << true << "refused: octal";
    QTest::newRow("X377") << delta << "X" << 377u << true << "di 1279";
    QTest::newRow("X400") << delta << "X" << 400u << true << "refused: outside the range";
    QTest::newRow("Y7") << delta << "Y" << 7u << true << "co 1287";
    // The same T5 lands on a coil when used as a bit and on a holding register when used as a
    // word, both at 1541.
    QTest::newRow("T5 bit") << delta << "T" << 5u << true << "co 1541";
    QTest::newRow("T5 word") << delta << "T" << 5u << false << "hr 1541";
    QTest::newRow("T255 word") << delta << "T" << 255u << false << "hr 1791";
    QTest::newRow("T256") << delta << "T" << 256u << false << "refused: outside the range";
    QTest::newRow("M1535") << delta << "M" << 1535u << true << "co 3583";
    // M1536 onwards leaves the first stretch: M1536 is 45056, and M4095 is 45056+2559 = 47615.
    QTest::newRow("M1536") << delta << "M" << 1536u << true << "co 45056";
    QTest::newRow("M4095") << delta << "M" << 4095u << true << "co 47615";
    QTest::newRow("M4096") << delta << "M" << 4096u << true << "refused: outside the range";
    QTest::newRow("C0 bit") << delta << "C" << 0u << true << "co 3584";
    QTest::newRow("C200 word") << delta << "C" << 200u << false << "hr 3784";
    QTest::newRow("D0") << delta << "D" << 0u << false << "hr 4096";
    QTest::newRow("D4095") << delta << "D" << 4095u << false << "hr 8191";
    // D4096 starts a second stretch at 36864, so D9999 is 36864+5903 = 42767.
    QTest::newRow("D4096") << delta << "D" << 4096u << false << "hr 36864";
    QTest::newRow("D9999") << delta << "D" << 9999u << false << "hr 42767";
    QTest::newRow("D10000") << delta << "D" << 10000u << false << "refused: outside the range";
    QTest::newRow("Delta 4X") << delta << "4X" << 1u << false << "refused: S, X, Y, T, M, C, D";
}

void TestModbusAddressing::addressMap()
{
    QFETCH(int, scheme);
    QFETCH(QString, type);
    QFETCH(quint32, address);
    QFETCH(bool, bitUse);
    QFETCH(QString, expected);

    QString why;
    const std::optional<Modbus::Cell> cell =
        ModbusAddressMap::cellOf(Scheme(scheme), type, address, bitUse, &why);
    if (expected.startsWith(QLatin1String("refused: "))) {
        QVERIFY(!cell);
        // `mid(9)` drops the "refused: " prefix. The reason must also name the register itself,
        // for example "X18".
        QVERIFY2(why.contains(expected.mid(9)), qPrintable(why));
        QVERIFY2(why.contains(type + QString::number(address)), qPrintable(why));
        return;
    }
    QVERIFY2(cell, qPrintable(why));
    QCOMPARE(QStringLiteral("%1 %2").arg(tableName(cell->table)).arg(cell->address), expected);
}

void TestModbusAddressing::pollPlan_data()
{
    QTest::addColumn<QStringList>("registers");
    QTest::addColumn<QStringList>("blocks");

    QTest::newRow("nothing") << QStringList() << QStringList();
    // Address 102 is never listed, so 101 and 103 are not bridged: only listed cells are read.
    QTest::newRow("neighbours join, a gap is not read")
        << QStringList{"1 hr 100", "1 hr 101", "1 hr 103"}
        << QStringList{"1 hr 100+2", "1 hr 103+1"};
    QTest::newRow("one cell used twice")
        << QStringList{"1 hr 5", "1 hr 5"} << QStringList{"1 hr 5+1"};
    // 125 words and, further down, 2000 bits are Modbus's limits for a single read request.
    QTest::newRow("125 words in one request")
        << QStringList{"1 hr 0-124"} << QStringList{"1 hr 0+125"};
    QTest::newRow("126 words in two")
        << QStringList{"1 hr 0-125"} << QStringList{"1 hr 0+125", "1 hr 125+1"};
    // The pair at 124–125 would straddle the 125-word limit, so both words move to the next block
    // and the first block shrinks to 124.
    QTest::newRow("a pair across the limit moves whole")
        << QStringList{"1 hr 0-123", "1 hr 124p"} << QStringList{"1 hr 0+124", "1 hr 124+2"};
    // Here the pair occupies 123–124 and ends exactly at the 125th word, so everything stays in
    // one block.
    QTest::newRow("a pair just inside the limit stays")
        << QStringList{"1 hr 0-122", "1 hr 123p"} << QStringList{"1 hr 0+125"};
    QTest::newRow("2000 bits in one request")
        << QStringList{"1 co 0-1999"} << QStringList{"1 co 0+2000"};
    QTest::newRow("2001 bits in two")
        << QStringList{"1 co 0-2000"} << QStringList{"1 co 0+2000", "1 co 2000+1"};
    QTest::newRow("each table its own request")
        << QStringList{"1 co 5", "1 di 6", "1 ir 7", "1 hr 8"}
        << QStringList{"1 co 5+1", "1 di 6+1", "1 ir 7+1", "1 hr 8+1"};
    // Blocks come out ordered by station: unit 1 comes first even though it is listed second.
    QTest::newRow("each station its own request")
        << QStringList{"2 hr 10", "1 hr 11"} << QStringList{"1 hr 11+1", "2 hr 10+1"};
    // The block may end on address 65535 without running past the 16-bit range.
    QTest::newRow("the last address")
        << QStringList{"1 hr 65534-65535"} << QStringList{"1 hr 65534+2"};
}

void TestModbusAddressing::pollPlan()
{
    QFETCH(QStringList, registers);
    QFETCH(QStringList, blocks);
    // The leading `::` picks the helper function, because the fetched list named `registers` hides
    // it.
    QCOMPARE(described(PollPlan::blocks(::registers(registers))), blocks);
}

// The LRC is the two's complement of the byte sum: 0x01+0x03+0x01 = 5, and 0x100−5 = 0xFB.
void TestModbusAddressing::asciiFrameEncodes()
{
    // Read one holding register at 0 of station 1: 01+03+00+00+00+01 = 5, LRC FB.
    QCOMPARE(ModbusAsciiFrame::encode(1, QByteArray::fromHex("0300000001")),
             QByteArray(":010300000001FB\r\n"));
    // 0xFF+0x01 = 0x100, whose low byte is 0, so the LRC is 0.
    QCOMPARE(ModbusAsciiFrame::lrc(QByteArray::fromHex("FF01")), quint8(0x00));
}

void TestModbusAddressing::asciiFrameDecodes_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("pdu"); // hex; empty for a refused frame
    QTest::addColumn<QString>("why");

    // 01+03+02+00+2A = 0x30, and 0x100−0x30 = 0xD0, which is the LRC this line carries.
    QTest::newRow("answer") << QByteArray(":010302002AD0\r\n") << QByteArray("0302002a") << "";
    QTest::newRow("lower-case hex")
        << QByteArray(":010302002ad0\r\n") << QByteArray("0302002a") << "";
    // 0x01+0x81 = 0x82, and 0x100−0x82 = 0x7E, so a one-byte PDU is the shortest frame accepted.
    QTest::newRow("shortest: station, function, LRC")
        << QByteArray(":01817E\r\n") << QByteArray("81") << "";
    // Only two bytes are present, station and LRC, with no function code in between.
    QTest::newRow("too short") << QByteArray(":01FF\r\n") << QByteArray() << "too short";
    QTest::newRow("no colon") << QByteArray("010302002AD0\r\n") << QByteArray() << "start with";
    QTest::newRow("no CR LF") << QByteArray(":010302002AD0\n") << QByteArray() << "CR LF";
    // Eleven hex digits cannot form whole bytes.
    QTest::newRow("odd length") << QByteArray(":010302002AD\r\n") << QByteArray() << "odd";
    QTest::newRow("no hex digit") << QByteArray(":010302002AG0\r\n") << QByteArray()
                                  << "no hex digit";
    // The last digit is one off from the correct LRC, D0.
    QTest::newRow("wrong LRC") << QByteArray(":010302002AD1\r\n") << QByteArray() << "LRC";
}

void TestModbusAddressing::asciiFrameDecodes()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, pdu);
    QFETCH(QString, why);

    quint8 unit = 0;
    QByteArray decoded;
    QString reason;
    const bool ok = ModbusAsciiFrame::decode(line, unit, decoded, &reason);
    // An empty PDU marks a row that must be refused; accepted rows give the PDU in lower-case hex
    // because `toHex` writes lower case.
    if (pdu.isEmpty()) {
        QVERIFY(!ok);
        QVERIFY2(reason.contains(why), qPrintable(reason));
        return;
    }
    QVERIFY2(ok, qPrintable(reason));
    // Every accepted row in the data addresses station 1.
    QCOMPARE(unit, quint8(1));
    QCOMPARE(decoded.toHex(), pdu);
}

void TestModbusAddressing::target_data()
{
    QTest::addColumn<QString>("text");
    // "tcp HOST PORT", "serial DEVICE-PREFIX", or "refused: " and a part of the reason.
    QTest::addColumn<QString>("expected");

    // When no port is given, the target falls back to 502, the standard Modbus TCP port.
    QTest::newRow("tcp, default port") << "tcp://127.0.0.1"
                                       << "tcp 127.0.0.1 502";
    QTest::newRow("tcp name and port") << "tcp://plc-3:1502"
                                       << "tcp plc-3 1502";
    // The brackets around an IPv6 address are removed from the stored host.
    QTest::newRow("tcp IPv6") << "tcp://[::1]:503"
                              << "tcp ::1 503";
    QTest::newRow("port 1") << "tcp://h:1"
                            << "tcp h 1";
    QTest::newRow("port 65535") << "tcp://h:65535"
                                << "tcp h 65535";
    QTest::newRow("port 0") << "tcp://h:0"
                            << "refused: 1-65535";
    QTest::newRow("port 65536") << "tcp://h:65536"
                                << "refused: 1-65535";
    QTest::newRow("tcp without slashes") << "tcp:h"
                                         << "refused: tcp://HOST";
    // Only the "/dev/" prefix is checked, so the exact device name chosen for a COM port is not
    // tested here.
    QTest::newRow("COM3") << "COM3"
                          << "serial /dev/";
    QTest::newRow("com3 in lower case") << "com3"
                                        << "serial /dev/";
    QTest::newRow("device") << "/dev/ttyUSB0"
                            << "serial /dev/ttyUSB0";
    // A bare name is refused, and the reason shows the full /dev/ form as a hint.
    QTest::newRow("bare device name") << "ttyUSB0"
                                      << "refused: /dev/ttyUSB0";
    QTest::newRow("empty") << ""
                           << "refused: COM3";
}

void TestModbusAddressing::target()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    PlcTarget t;
    QString why;
    const bool ok = t.setTarget(text, &why);
    if (expected.startsWith(QLatin1String("refused: "))) {
        QVERIFY(!ok);
        QVERIFY2(why.contains(expected.mid(9)), qPrintable(why));
        return;
    }
    QVERIFY2(ok, qPrintable(why));
    // `mid(7)` strips "serial " from the expected text in the other branch.
    if (expected.startsWith(QLatin1String("tcp "))) {
        QVERIFY(t.isTcp());
        QCOMPARE(QStringLiteral("tcp %1 %2").arg(t.host).arg(t.port), expected);
        // A TCP target leaves the device empty, so no serial device is opened alongside it.
        QVERIFY(t.device.isEmpty());
    } else {
        QVERIFY(!t.isTcp());
        QVERIFY2(t.device.startsWith(expected.mid(7)), qPrintable(t.device));
    }
}

void TestModbusAddressing::line_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // the line as linkText() writes it, or "refused"

    QTest::newRow("9600,8,E,1") << "9600,8,E,1"
                                << "9600,8,E,1";
    // Spaces are dropped and the parity letter is upper-cased in the written form.
    QTest::newRow("lower-case parity, spaces") << "19200, 7, o, 2"
                                               << "19200,7,O,2";
    QTest::newRow("115200,8,N,1") << "115200,8,N,1"
                                  << "115200,8,N,1";
    QTest::newRow("parity X") << "9600,8,X,1"
                              << "refused";
    QTest::newRow("6 data bits") << "9600,6,N,1"
                                 << "refused";
    QTest::newRow("3 stop bits") << "9600,8,N,3"
                                 << "refused";
    // 9601 is not among the accepted baud rates.
    QTest::newRow("odd baud") << "9601,8,N,1"
                              << "refused";
    QTest::newRow("three fields") << "9600,8,N"
                                  << "refused";
}

void TestModbusAddressing::line()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QString why;
    const std::optional<SerialLink::Line> line = PlcTarget::parseLine(text, &why);
    if (expected == QLatin1String("refused")) {
        QVERIFY(!line);
        // Each refusal row breaks a different field, so any of these hints in the reason is
        // accepted.
        QVERIFY2(
            why.contains(QLatin1String("9600,8,E,1")) || why.contains(QLatin1String("data bits")) ||
                why.contains(QLatin1String("stop bits")) || why.contains(QLatin1String("baud")),
            qPrintable(why));
        return;
    }
    QVERIFY2(line, qPrintable(why));
    PlcTarget t;
    t.line = *line;
    // Checks the round trip: the parsed line, written back through `linkText`, follows "Modbus RTU
    // " on a default `PlcTarget`.
    QCOMPARE(t.linkText(), QStringLiteral("Modbus RTU ") + expected);
}

QTEST_GUILESS_MAIN(TestModbusAddressing)
#include "TestModbusAddressing.moc"
