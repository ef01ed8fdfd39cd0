#pragma once

#include <QString>

// The check's working folder "update" in the host folder. Links are never
// followed there: a link (or any non-folder) named "update" is removed as
// itself, so that a check never empties a folder it points at.
namespace WorkFolder {
QString path();
// Makes the folder a real, empty-able folder: removes a link or file of its
// name, then creates it. False when it cannot be created.
bool prepare(const QString& folder);
// Deletes every file in the folder and its sub-folders, keeping the folders.
void empty(const QString& folder);
// Empties the folder and removes it with its sub-folders.
void remove(const QString& folder);
} // namespace WorkFolder
