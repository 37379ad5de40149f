#include "backend/access_info_helpers.h"

#include "common/accessInfo.pb.h"

flog::record& appendAccessInfoLogFields(flog::record& record, const common::AccessInfo& accessInfo)
{
    return record << flog::makeField("reqID", accessInfo.requestid())
                  << flog::makeField("tokenSize", accessInfo.accesstoken().size());
}
