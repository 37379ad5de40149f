// The release notes' addresses. (The text is drawn as NewsFeedMarkup makes it:
// no markup of the document's own and no picture from anywhere but the news
// host.)
.pragma library

// |url| with a query item that no cache has seen: |stamp| (milliseconds).
function withCacheBuster(url, stamp) {
    return url + (url.indexOf("?") === -1 ? "?_=" : "&_=") + stamp;
}
