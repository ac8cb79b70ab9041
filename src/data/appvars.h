#pragma once

#include <QDate>
#include <QString>
#include <array>

namespace kelvara::data {

// The application-wide values through which the windows share state. Start-up creates the one
// object and hands it to every window; the members carry the names the windows use.
struct AppVars {
    QString winname = QStringLiteral("Kelvara");
    QString winmsgname = winname + QStringLiteral(" Alert");
    QString mtechweb;
    QString mtechforum;
    QString mtechemail;
    QString mver = QStringLiteral("2.10");

    QString mhuntername;
    bool mconfirmdelete = false;

    // Order number each list window opens in; index 1 to 11 (0 unused).
    std::array<int, 12> msort{};

    int mseadate = 4;
    int mseadays = 0;
    QDate mseafrom;
    QDate mseastart;
    QDate mseaend;

    QString mlastplankey;
    QString mlastactivekey;
    QString mlastcatchkey;
    QString mlastpullkey;
    QString mlastmisskey;

    int mactivepage = 2;
    bool mmodal = false;
    bool medit = false;
    bool mquit = false;

    // Working values of the hunt entry form and the hunt check: the date and time entered, the
    // details (of the kills, in the hunt check), and the hunt check's details of the sightings
    // and of the hunt itself.
    QDate mentrydate;
    QString mentrytime;
    QString mdetails;
    QString mcdetails;
    QString mpdetails;

    QDate mbdate;
    QDate medate;
    QDate mchkdate;

    // The hunt report windows' level of detail (1 Detail, 2 Summary) and the planned report's
    // "Print Each Location Group on a New Page".
    int rchoice = 1;
    bool mejectgroup = false;

    // Index build flags and record counts, by switch number 1 to 12 (0 unused).
    std::array<bool, 13> mcheck{};
    std::array<int, 13> mrecs{};
};

} // namespace kelvara::data
