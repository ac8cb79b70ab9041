#pragma once

namespace kelvara::data {

class Database;
class WaitMessages;

// Merges convert/config.fpw into the home's config.fpw, keeping the hunter's PATH line and the
// hunter's own settings (huntersOwnSettings), then removes convert/config.fpw. Does nothing when
// convert/config.fpw does not exist. Throws StoreError naming the file when one cannot be read or
// written; convert/config.fpw then stays.
void convfpw(Database& db, WaitMessages* wait = nullptr);
// True when convert/config.fpw waits to be merged.
bool configMergePending(const Database& db);

} // namespace kelvara::data
