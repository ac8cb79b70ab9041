#pragma once

namespace kelvara::data {

class Database;
class WaitMessages;

// Merges convert/config.fpw into the home's config.fpw, keeping the hunter's PATH line, then
// removes convert/config.fpw. Does nothing when convert/config.fpw does not exist.
void convfpw(Database& db, WaitMessages* wait = nullptr);

} // namespace kelvara::data
