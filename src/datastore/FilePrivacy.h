#pragma once

#include <QString>

class QFileDevice;

// Who may read the files the program writes. The program directory is the user's alone (0700) and so is
// every file the program or the engine creates while running in single-user operation (0600). In a shared
// data directory new files (the engine's journals) are readable by the owner and the group, never by
// everyone; they take the directory's group where the directory is set-group-ID, as shared directories
// usually are.
namespace FilePrivacy {

// Creates the folder private to the user (0700) when it does not exist yet.
bool makePrivateFolder(const QString& folder);
// Sets the rights of every file this process creates from now on.
void restrictNewFiles(bool sharedDataDirectory);
// Makes a file being written the user's alone (0600), whatever the file mask or an older file of its name
// allowed: documents and address lists the program writes hold customer data. Call it right after opening,
// before anything is written; false when the rights cannot be set.
bool ownerOnly(QFileDevice& file);
// Takes the rights of files made by an earlier version away from group and others.
void makePrivate(const QString& file);

} // namespace FilePrivacy
