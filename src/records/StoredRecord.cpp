/*
 * Yields the bytes a properties record stores by serializing its clone into memory.
 */
#include "records/StoredRecord.h"

#include "records/ItemProperties.h"
#include "records/MapArchive.h"

#include <memory>
#include <sstream>

std::string StoredRecordBytes(const CItemProperties& record)
{
    std::unique_ptr<CItemProperties> copy(record.Clone());
    if (!copy)
        return std::string();
    std::stringbuf buffer;
    {
        // The archive ends before the buffer is read.
        CMapArchive archive(buffer, true);
        copy->Serialize(archive);
    }
    return buffer.str();
}
