// Secrets of the sessions that are live now (stream keys), kept out of the
// log: FFmpeg's own messages pass through maskLiveSecrets, and URLs logged by
// the stage capture through maskedStreamUrl.
#pragma once

#include <QString>
#include <string>

namespace stagecapture {

// Adds |secret| to the process-wide list; each registration is withdrawn once.
// Empty secrets are ignored. Callable from any thread.
void registerLiveSecret(const std::string& secret);
void withdrawLiveSecret(const std::string& secret);

// |text| with every registered secret replaced by "...".
std::string maskLiveSecrets(std::string text);

// The stream key of an rtmp or rtmps URL: its last path segment (with any
// query); empty for other URLs and for URLs without a path segment.
QString streamKeyOf(const QString& url);

// An rtmp(s) URL with its stream key replaced by "..." (and a password in it
// too); any other text unchanged.
QString maskedStreamUrl(const QString& url);

} // namespace stagecapture
