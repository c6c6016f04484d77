#pragma once

// The one routine that makes a pack the player's: it records and saves that, leads on to the download and
// reports it. Taking the coins is the caller's business.

#include <string>

#include "data/profile_records.h"

// Does nothing unless a downloadable pack has this product id.
void GrantPack(const std::string& productId, eBoughtType type);
