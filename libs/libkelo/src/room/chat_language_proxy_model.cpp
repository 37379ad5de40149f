/*
 * Fixes the sort order at construction; with dynamic sorting on, later source changes need no
 * further sort call.
 */
#include "room/chat_language_proxy_model.h"

ChatLanguageProxyModel::ChatLanguageProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
    setDynamicSortFilter(true);
    setSortCaseSensitivity(Qt::CaseSensitive);
    setSortLocaleAware(false);
    sort(0, Qt::AscendingOrder);
}

ChatLanguageProxyModel::~ChatLanguageProxyModel() = default;
