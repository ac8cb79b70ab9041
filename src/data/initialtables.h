#pragma once

namespace kelvara::data {

class HomeFolder;

// True when the home holds neither dbf/ nor convert/: a first start.
bool isNewHome(const HomeFolder& home);

// Writes the initial tables (every table but textfile, with the sentinel rows and a starting set
// of styles and game) and config.fpw into convert/, from where start-up takes them over.
void writeInitialTables(const HomeFolder& home);

} // namespace kelvara::data
