#pragma once

#include <QString>

#include <array>

class ProfileFile;

// What the tool keeps between runs, in the profile file "Pano Kayıtları.ini" in the working
// directory. Section and key names are those the earlier Windows tool used, so either
// program reads the other's file.
struct BoardSettings {
    static constexpr int PageCount = 10;
    // The profile read of that tool used a buffer of 350 characters.
    static constexpr int ReadBuffer = 350;

    std::array<QString, PageCount> pages;
    std::array<bool, PageCount> bold{};
    QString speed = QStringLiteral("1"); // "1" or "2", sent as text
    int widthIndex = 0;                  // list index of the page width: 0 is 10, 1 is 20
    int comPort = 1;                     // 1..9
    int clockMode = 1;                   // 1 after each page, 2 after all pages

    // Missing or unusable values take their defaults.
    static BoardSettings read(const ProfileFile& file);

    // The values a send stores: the pages, clock mode, speed, width index and bold flags.
    void writeAfterSend(ProfileFile& file) const;
    static void writeComPort(ProfileFile& file, const QString& portText);

    static QString fileName();
    // The settings file in the current working directory.
    static QString defaultPath();
    static int widthForIndex(int index) { return index == 1 ? 20 : 10; }
};
