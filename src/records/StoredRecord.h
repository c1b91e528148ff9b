// The values a properties record stores, as the archive's binary form writes
// them: a plain comparison of what two records would leave in a file (their
// name and LightBlocking flag included; masks and run-time flags are never
// stored).
#pragma once

#include <string>

class CItemProperties;

// The bytes a copy of the record writes into a binary stream archive (a
// copy: writing notes the format in the record). Empty for a record that
// cannot be copied.
std::string StoredRecordBytes(const CItemProperties& record);
