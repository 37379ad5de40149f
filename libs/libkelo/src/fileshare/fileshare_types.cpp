/*
 * Announces the file-sharing types to QML and to Qt's meta-type system in one call, and teaches
 * QVariant to turn lists of four enumerations into plain variant lists and back. The QML and
 * meta-type registrations run on each call of registerFileshareTypes, while the list converters
 * are installed once per process.
 */
#include "fileshare/fileshare_types.h"

#include "core/qml_registration.h"
#include "fileshare/file_share_backends.h"
#include "fileshare/file_share_entry.h"
#include "fileshare/file_share_info.h"
#include "fileshare/file_share_manager.h"
#include "fileshare/file_share_proxy_model.h"
#include "fileshare/file_share_transfer_model.h"
#include "fileshare/file_share_transfer_proxy_model.h"
#include "fileshare/file_share_transfer_status.h"
#include "fileshare/file_source.h"
#include "fileshare/file_uploader.h"

#include <QList>
#include <QVariantList>

namespace libkelo {

namespace {

    // QML hands a list property a JavaScript array; these turn it into the
    // list of enumeration values the property holds.
    template <class E> void registerEnumListConversion()
    {
        // Each element goes through toInt(), so numbers and numeric strings both work: [1, "2"]
        // becomes E(1), E(2). An element that is no number becomes E(0), and a value outside the
        // enumeration is kept as it is.
        QMetaType::registerConverter<QVariantList, QList<E>>([](const QVariantList& values) {
            QList<E> list;
            list.reserve(values.size());
            for (const QVariant& value : values)
                list.append(static_cast<E>(value.toInt()));
            return list;
        });
        // The way back yields plain ints, which a script can compare with enumeration values.
        QMetaType::registerConverter<QList<E>, QVariantList>([](const QList<E>& list) {
            QVariantList values;
            values.reserve(list.size());
            for (E value : list)
                values.append(static_cast<int>(value));
            return values;
        });
    }

} // namespace

void registerFileshareTypes()
{
    qml::creatable<FileShareProxyModel>("FileShareProxyModel");
    qml::creatable<FileShareTransferProxyModel>("FileShareTransferProxyModel");
    qml::uncreatable<FileShareEntry>("FileShareEntry");
    qml::uncreatable<FileShareTransferModel>("FileShareTransferModel");
    qml::uncreatable<FileShareManager>("FileShareManager");
    // Only the meta object is passed; it carries the names and values, so an enumerator added
    // later needs no line here.
    qml::enumerations(FileShareAccessLevel::staticMetaObject, "FileShareAccessLevel");
    qml::enumerations(FileShareCategory::staticMetaObject, "FileShareCategory");
    qml::enumerations(FileShareFileType::staticMetaObject, "FileShareFileType");
    qml::enumerations(FileShareTransferStatus::staticMetaObject, "FileShareTransferStatus");
    qml::enumerations(UploadError::staticMetaObject, "UploadError");

    qml::metaType<FileShareInfo>("FileShareInfo");
    qml::metaType<QList<FileShareInfo>>("QList<FileShareInfo>");
    qml::metaType<FileShareRoomSettings>("FileShareRoomSettings");
    // Queued connections look parameter types up by the name as spelled, hence the written-out
    // type here and its short alias below.
    qml::metaType<FileShareBackendCreator>("std::function<std::unique_ptr<FileShareBaseBackend>()>");
    qml::alias<FileShareBackendCreator>("FileShareBackendCreator");
    qml::metaType<FileSource>("FileSource");
    qml::metaType<QList<FileSource>>("QList<FileSource>");
    // FileUploader::errorOccurred carries this type, spelled the same way in its signature.
    qml::metaType<FileUploaderError::Enum>("FileUploaderError::Enum");

    // Qt refuses a second converter for the same pair of types with a warning; the static
    // initializer keeps repeated calls from getting there.
    static const bool converters = [] {
        // Every QList<E> is a meta type of its own, so each enumeration needs its own pair of
        // converters.
        registerEnumListConversion<FileShareCategory::Enum>();
        registerEnumListConversion<FileShareFileType::Enum>();
        registerEnumListConversion<FileShareAccessLevel::Enum>();
        registerEnumListConversion<FileShareProxyModel::FilePermission>();
        return true;
    }();
    Q_UNUSED(converters);
}

} // namespace libkelo
