#pragma once

namespace kelvara::data {

struct AppVars;
class Database;
class Settings;

// Makes sure the single pref record exists (reportno 1 when new), raises every sort choice below 2
// to 2 and a season mode of 0 to 4, stores that, and copies the values into the variables.
void preparePref(Database& db, AppVars& vars);

// Makes sure the single hunters record exists; returns true when it had to be made (a first
// start, which shows the Preferences window). Leaves hunters open and on its record.
bool ensureHuntersRecord(Database& db, const Settings& settings);

// Copies the hunter's name (without trailing blanks) and delete preference into the variables.
void readHunters(Database& db, AppVars& vars);

} // namespace kelvara::data
