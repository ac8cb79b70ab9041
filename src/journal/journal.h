#pragma once

// What the windows do to the journal's data, without widgets: page lists and the season filter,
// saving hunts, the hunt check, bulk delete, pick lists and the reference-row rules.
namespace kelvara::journal {}
