// Conversions between the file service's wire messages and the file records,
// and the classification of a file by its MIME type and name. All but
// classifyFileType throw flog::exception for input they cannot convert.
#pragma once

#include "fileshare/file_share_info.h"

#include <QString>
#include <string>

namespace file::v1 {
class File;
}

FileShareInfo fileShareInfoFromGrpc(const file::v1::File& file);
// |value| as text; throws "input field is empty" (field "name") when empty.
QString validateNotEmpty(const std::string& value, const char* name);
FileShareCategory::Enum fromGrpcCategory(int category);
FileShareAccessLevel::Enum fromGrpcAccessLevel(int accessLevel);
// The schema's name of the wire category: "CATEGORY_PARTICIPANT" or "CATEGORY_MODERATOR".
QString toGrpcCategory(FileShareCategory::Enum category);
// Never fails: the MIME type first, then the extension of |fileName|.
FileShareFileType::Enum classifyFileType(const QString& mimeType, const QString& fileName);
