#pragma once

#include <QByteArray>
#include <QList>
#include <initializer_list>
#include <utility>

// The JSON of a project's 21 panel option texts: those of a new project,
// with the given ones changed.
inline QByteArray panelOptionsJson(std::initializer_list<std::pair<int, QByteArray>> changes)
{
    QList<QByteArray> texts{"0", "",  "4", "1", "1", "0", "", "", "1", "1", "0",
                            "1", "1", "5", "-", "",  "",  "", "", "",  ""};
    for (const auto& [index, text] : changes)
        texts[index] = text;
    QByteArray json = "\"panelOptions\": [";
    for (int i = 0; i < texts.size(); ++i)
        json += (i ? ", \"" : "\"") + texts.at(i) + '"';
    return json + ']';
}
