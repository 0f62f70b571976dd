#pragma once
#include "store/StoreResult.h"

// Returns the main database to its delivered state: no customers, no settings row, no seal,
// every code name Null, and, unless it is kept, no register of issued receipts. The printers'
// position corrections stay: they belong to the computers, not to the issuer.
// One transaction; the work database is not touched.
namespace DataInitialisation {
enum class Register { Keep, Wipe };
StoreResult wipeMainData(Register issuedReceipts = Register::Keep);
}
