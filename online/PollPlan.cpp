/*
 * Groups the registers' cells by station and table, in address order, and cuts each group into
 * runs of neighbouring addresses no longer than one Modbus read allows. A run that reaches its
 * limit just as a 32-bit pair begins gives up the pair's low word to the next run.
 */
#include "online/PollPlan.h"

#include <QMap>
#include <tuple>

namespace PollPlan {

namespace {

struct Key
{
    int unit;
    int table;
    bool operator<(const Key& o) const { return std::tie(unit, table) < std::tie(o.unit, o.table); }
};

} // namespace

QVector<PollBlock> blocks(const QVector<OnlineRegister>& registers)
{
    // Each table's addresses, and which of them start a 32-bit pair.
    QMap<Key, QMap<int, bool>> cells;
    for (const OnlineRegister& reg : registers) {
        // Duplicate addresses merge into one cell, which starts a pair if any register there does.
        bool& lowOfPair = cells[{reg.unit, int(reg.cell.table)}][reg.cell.address];
        lowOfPair = lowOfPair || reg.lowOfPair;
    }
    QVector<PollBlock> out;
    for (auto table = cells.cbegin(); table != cells.cend(); ++table) {
        const auto kind = Modbus::Table(table.key().table);
        const int limit = Modbus::maxRead(kind);
        PollBlock block;
        bool open = false;
        bool lastStartsPair = false;
        for (auto cell = table.value().cbegin(); cell != table.value().cend(); ++cell) {
            const int address = cell.key();
            const bool joins = open && address == block.start + block.count;
            if (joins && block.count < limit) {
                ++block.count;
            } else if (joins && lastStartsPair && block.count > 1) {
                // The pair's low word moves on with its high word.
                --block.count;
                out.append(block);
                // With limit 125, a full block 0-124 whose cell 124 starts a pair shrinks to 0-123
                // when 125 arrives, and 124-125 opens.
                block = {table.key().unit, kind, quint16(address - 1), 2};
            } else {
                // A gap, or a full block not cut at a pair, closes the block and starts a new one
                // here.
                if (open)
                    out.append(block);
                block = {table.key().unit, kind, quint16(address), 1};
                open = true;
            }
            lastStartsPair = cell.value();
        }
        if (open)
            out.append(block);
    }
    return out;
}

} // namespace PollPlan
