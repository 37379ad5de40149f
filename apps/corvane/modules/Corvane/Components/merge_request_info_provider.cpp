#include "merge_request_info_provider.h"

#include "build_notes.h"

MergeRequestInfoProvider::MergeRequestInfoProvider(QObject* parent)
    : QObject(parent)
{
}

QString MergeRequestInfoProvider::markdown() const { return corvane::buildNotesMarkdown(); }
