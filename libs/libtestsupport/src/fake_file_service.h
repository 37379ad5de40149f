// Fake of the file service. The unary RPCs answer with their scripted replies.
// Upload reads the whole client stream (the test server records every message)
// and then answers like a unary RPC, its handler seeing the stream's last
// message. Download answers its request with one message per scripted chunk.
#pragma once

#include "fake_service_base.h"
#include "file/v1/file.grpc.pb.h"

#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

class FakeFileService final : public file::v1::FileService::Service, public FakeServiceBase {
public:
    void setDownloadChunks(std::vector<std::string> chunks)
    {
        std::lock_guard lock(m_mutex);
        m_chunks = std::move(chunks);
    }

    grpc::Status Upload(grpc::ServerContext* context, grpc::ServerReader<file::v1::UploadRequest>* reader,
        file::v1::UploadResponse* reply) override
    {
        file::v1::UploadRequest message;
        file::v1::UploadRequest last;
        while (reader->Read(&message))
            last.Swap(&message);
        return answer("Upload", context, last, reply);
    }

    grpc::Status Download(grpc::ServerContext* context, const file::v1::DownloadRequest* request,
        grpc::ServerWriter<file::v1::DownloadResponse>* writer) override
    {
        std::vector<std::string> chunks;
        {
            std::lock_guard lock(m_mutex);
            chunks = m_chunks;
        }
        for (const auto& data : chunks) {
            file::v1::DownloadResponse response;
            response.mutable_chunk()->set_data(data);
            if (!writer->Write(response))
                return grpc::Status(grpc::StatusCode::CANCELLED, "download reader went away");
        }
        file::v1::DownloadResponse unused;
        return answer("Download", context, *request, &unused);
    }

    TESTSUPPORT_FAKE_UNARY(
        GenerateDownloadURL, file::v1::GenerateDownloadURLRequest, file::v1::GenerateDownloadURLResponse)
    TESTSUPPORT_FAKE_UNARY(List, file::v1::ListRequest, file::v1::ListResponse)
    TESTSUPPORT_FAKE_UNARY(Delete, file::v1::DeleteRequest, file::v1::DeleteResponse)
    TESTSUPPORT_FAKE_UNARY(Update, file::v1::UpdateRequest, file::v1::UpdateResponse)
    TESTSUPPORT_FAKE_UNARY(GetRoomInfo, file::v1::GetRoomInfoRequest, file::v1::GetRoomInfoResponse)
    TESTSUPPORT_FAKE_UNARY(
        UpdateRoomSettings, file::v1::UpdateRoomSettingsRequest, file::v1::UpdateRoomSettingsResponse)
    TESTSUPPORT_FAKE_UNARY(
        GetCompanySettings, file::v1::GetCompanySettingsRequest, file::v1::GetCompanySettingsResponse)
    TESTSUPPORT_FAKE_UNARY(
        UpdateCompanySettings, file::v1::UpdateCompanySettingsRequest, file::v1::UpdateCompanySettingsResponse)

private:
    std::mutex m_mutex;
    std::vector<std::string> m_chunks;
};

} // namespace testsupport
