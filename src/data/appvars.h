#pragma once

#include <QDate>
#include <QString>
#include <array>

namespace kelvara::data {

// The application-wide values through which the windows share state. Start-up creates the one
// object and hands it to every window; the members carry the names the windows use.
struct AppVars {
    // The program's name, the caption of its windows.
    QString winname = QStringLiteral("Kelvara");
    // The title of every message box ("Kelvara Alert").
    QString winmsgname = winname + QStringLiteral(" Alert");
    // The support web site, message board and e-mail address (from the settings), which Help and
    // About open.
    QString mtechweb;
    QString mtechforum;
    QString mtechemail;
    // The program's version, shown by About and written into journal backups.
    QString mver = QStringLiteral("2.10");

    // The hunter's name in the main window's caption, from Preferences.
    QString mhuntername;
    // Whether the main window asks before it deletes a hunt, from Preferences.
    bool mconfirmdelete = false;

    // Order number each list window opens in; index 1 to 11 (0 unused).
    std::array<int, 12> msort{};

    // The season condition of the Kills, Sightings and Completed pages: the mode (1 previous
    // days, 2 from a date on, 3 between two dates, 4 all hunts), the number of previous days, the
    // date of mode 2 and the two dates of mode 3.
    int mseadate = 4;
    int mseadays = 0;
    QDate mseafrom;
    QDate mseastart;
    QDate mseaend;

    // The hunt each main-window page was last on, by page: Planned, Active, Kills, Sightings,
    // Completed.
    QString mlastplankey;
    QString mlastactivekey;
    QString mlastcatchkey;
    QString mlastpullkey;
    QString mlastmisskey;

    // The main-window page a hunt form was opened from (1 to 5).
    int mactivepage = 2;
    // True while a hunt form is open over the main window (Edit, Report and Utility are closed).
    bool mmodal = false;
    // Whether the hunt entry form edits the current hunt (true) or adds one.
    bool medit = false;
    // Set by File > Close: the program is ending.
    bool mquit = false;

    // Working values of the hunt entry form and the hunt check: the date and time entered, the
    // details (of the kills, in the hunt check), and the hunt check's details of the sightings
    // and of the hunt itself.
    QDate mentrydate;
    QString mentrytime;
    QString mdetails;
    QString mcdetails;
    QString mpdetails;

    // The date range of the hunt report windows (from, through), and the day they were opened on,
    // which the active hunts report hands its layout as mchkdate.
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
