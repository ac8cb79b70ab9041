#pragma once

#include <QString>

namespace kelvara::gps {

// The link an export gives a kill's or sighting's photo: a file: URL, percent-encoded, of the
// picfile in the pictures folder (a picfile holding a whole path stays that path, as the reports
// read it). Empty for an empty picfile.
QString photoLink(const QString& picturesFolder, const QString& picfile);

} // namespace kelvara::gps
