// Fake of the transcription service: every RPC answers with its scripted reply.
#pragma once

#include "fake_service_base.h"
#include "transcriptionService/transcriptionService.grpc.pb.h"

namespace testsupport {

// Settings sent by an update are not stored here; GetSettings returns its own scripted reply until
// a test changes it.
class FakeTranscriptionService final : public transcriptionService::TranscriptionService::Service,
                                       public FakeServiceBase {
public:
    // UpdateSettings and UpdateUserSettings are separate script keys with separate reply types, so
    // a test that uses both must script both, or the other one answers with an empty message.
    TESTSUPPORT_FAKE_UNARY(
        UpdateSettings, transcriptionService::UpdateSettingsRequest, transcriptionService::UpdateSettingsReply)
    TESTSUPPORT_FAKE_UNARY(
        GetSettings, transcriptionService::GetSettingsRequest, transcriptionService::GetSettingsReply)
    TESTSUPPORT_FAKE_UNARY(UpdateUserSettings, transcriptionService::UpdateUserSettingsRequest,
        transcriptionService::UpdateUserSettingsReply)
    TESTSUPPORT_FAKE_UNARY(Languages, transcriptionService::LanguagesRequest, transcriptionService::LanguagesReply)
    TESTSUPPORT_FAKE_UNARY(
        SetProvider, transcriptionService::SetProviderRequest, transcriptionService::SetProviderReply)
};

} // namespace testsupport
