#pragma once

namespace kelvara::data {

class HomeFolder;

// True when the home holds neither dbf/ nor convert/: a first start.
bool isNewHome(const HomeFolder& home);

// Writes the initial tables (every table but textfile, with the sentinel rows and a starting set
// of styles and game) and config.fpw into convert/, from where start-up takes them over. The set
// is written beside convert/ and renamed into place whole, so a start killed meanwhile leaves no
// convert/ and the next start writes the set again.
void writeInitialTables(const HomeFolder& home);

// Writes the initial tables and takes them over into dbf/ with every index built, as a first
// start does, without showing anything.
void takeOverInstallation(const HomeFolder& home);

} // namespace kelvara::data
