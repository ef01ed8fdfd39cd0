#pragma once

#include <QStringList>

// The ranges and character sets of the editors that write the 21 panel
// option texts (the panel parameter and dynamic text dialogs), for texts
// that come from elsewhere (segmo-cli import). A text the reading rules
// accept for a missing value (an empty number, a speed of 0) passes too.
namespace PanelOptionRules {

// The characters the panel's seven-segment digits show in a text.
constexpr int kMaxTextLength = 24;
constexpr int kMaxDynamicRows = 10;

// Upper-cases the texts the editors store upper-cased (screen saver text,
// dynamic text contents, boot text).
QStringList normalised(QStringList options);

// The first option text outside its editor's rule, as an English sentence
// naming its position; empty when all pass. The lamp and key arrays (15-19)
// are the caller's.
QString check(const QStringList& options);

} // namespace PanelOptionRules
