#pragma once

#include <QByteArray>

// The update descriptor as the download server offers it: installer
// pkg/setup.exe of the given version and type (1: offered), shown as
// "3.0.179", with Chinese release notes; extra lines follow.
inline QByteArray updateDescriptor(const QByteArray& version = "3.0.1000.179",
                                   const QByteArray& type = "1",
                                   const QByteArray& extra = QByteArray())
{
    return "[update]\nurl=download.example\ndir=pkg\nfile=setup.exe\nver=" + version +
           "\nver2=3.0.179\ntitle=Segmo update\ntype=" + type + "\nnotes=notes_cn.txt\n" + extra;
}
