/*
 * Defines the constructor and destructor of an otherwise empty QObject type.
 */
#include "room/media_statistics.h"

MediaStatistics::MediaStatistics(QObject* parent)
    : QObject(parent)
{
}

MediaStatistics::~MediaStatistics() = default;
