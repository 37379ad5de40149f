// The audio connection's entries of analytics events.
.pragma library

// "Audio.Connection.TransportType" (the transport's name in lower case, from
// |nameOf|) and "Audio.Connection.ForceTCP" (whether |connectionMode| is
// |tcpOnlyMode|) added to |properties|, when |handler| (the audio upstream
// handler) exists and its transport type is defined; |properties| returned.
function addTransportEntries(properties, handler, connectionMode, tcpOnlyMode, nameOf) {
    if (!handler || handler.transportType === undefined || handler.transportType === null)
        return properties;
    properties["Audio.Connection.TransportType"] = String(nameOf(handler.transportType)).toLowerCase();
    properties["Audio.Connection.ForceTCP"] = connectionMode === tcpOnlyMode;
    return properties;
}

// Every entry of |extra| (a map) copied into |properties|; |properties| returned.
function addEntries(properties, extra) {
    if (!extra)
        return properties;
    for (const key in extra)
        properties[key] = extra[key];
    return properties;
}
