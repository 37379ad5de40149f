import QtQuick
import QtTest
import Corvane.Components
import Zentra
import CorvaneTest
import ruzazu

// The release notes against loopback HTTPS servers that record the requests:
// a document, the failures (404, empty, too large, not UTF-8, a stall), the
// language switch, the cache-busting item, a trigger while a request runs,
// pictures of other hosts and the document's own markup, and the staging
// credential (developer mode) going to the staging host only.
TestCase {
    id: testCase

    name: "NewsFeed"
    when: windowShown

    AppStub {
        id: app

        property QtObject settings: QtObject {
            readonly property var language: App.coreSettings.setting("Language")
        }
        readonly property bool updateAvailable: false
    }

    Component {
        id: libraryWindow

        ZentraWindow {
            height: 900
            visible: true
            width: 600
        }
    }
    Component {
        id: serverComponent

        TestHttpsServer {}
    }
    Component {
        id: feedComponent

        ContentNewsFeed {
            height: 600
            width: 500
        }
    }

    property var server: null

    function host(s) {
        return s.url("").replace("https://", "").replace(/\/$/, "");
    }

    function feedOn(s, properties) {
        const values = { newsHost: host(s) };
        for (const key in (properties || {}))
            values[key] = properties[key];
        return createTemporaryObject(feedComponent, window.contentItem, values);
    }

    function findChild(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        const children = item.children || [];
        for (let i = 0; i < children.length; ++i) {
            const found = findChild(children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    property var window: null

    function init() {
        window = createTemporaryObject(libraryWindow, testCase);
        app.language = "en";
        App.devMode = false;
        server = createTemporaryObject(serverComponent, testCase);
    }

    function cleanup() {
        App.devMode = false;
        app.language = "en";
    }

    function test_a_document_is_shown() {
        server.setBody("/release-notes-en.md", "# Version 2\n\nFaster **start**.");
        const feed = feedOn(server);
        tryCompare(feed, "inProgress", false, 10000);
        verify(!feed.hasError);
        compare(feed.markdown, "# Version 2\n\nFaster **start**.");
        const notes = findChild(feed, "ContentNewsFeed notes");
        verify(notes.visible, "notes: " + JSON.stringify(notes.text) + " " + notes.opacity + " " + notes.parent);
        compare(notes.textFormat, Text.RichText);
        verify(/Faster <span style="[^"]*font-weight:700;[^"]*">start<\/span>\./.test(notes.text), notes.text);
        verify(/<h1[^>]*>.*Version 2/.test(notes.text), notes.text);
        verify(!findChild(feed, "ContentNewsFeed fallback").visible, "no fallback with a document");
    }

    function test_failures_show_the_fallback_data() {
        return [
            { tag: "404", script: s => s.setStatus("/release-notes-en.md", 404) },
            { tag: "empty", script: s => s.setBody("/release-notes-en.md", "") },
            { tag: "too large", script: s => s.setBody("/release-notes-en.md", "x".repeat(1024 * 1024 + 1)) },
            { tag: "not UTF-8", script: s => s.setBytes("/release-notes-en.md", "Caf\u00e9 \u00ff\u00fe notes") },
        ];
    }

    function test_failures_show_the_fallback(data) {
        data.script(server);
        const feed = feedOn(server);
        tryVerify(() => feed.hasError && !feed.inProgress, 10000, "the request fails");
        compare(feed.markdown, "");
        const fallback = findChild(feed, "ContentNewsFeed fallback");
        tryVerify(() => fallback.visible && fallback.opacity === 1, 3000, "the fallback panel shows");
        compare(findChild(feed, "ContentNewsFeed release notes button").text, "Release notes");
    }

    // A redirect to another host counts as a failure, and the staging
    // credential never goes along.
    function test_a_redirect_to_another_host_fails() {
        const other = createTemporaryObject(serverComponent, testCase);
        other.setBody("/release-notes-en.md", "Notes from elsewhere");
        server.setRedirect("/release-notes-en.md", other.url("/release-notes-en.md"));
        App.devMode = true;
        const feed = feedOn(server, { stagingHost: host(server), developmentVariables: { newsFeedStagingSecret: "author:s3cret" } });
        tryVerify(() => feed.hasError && !feed.inProgress, 10000, "the request fails");
        compare(feed.markdown, "");
        compare(server.requests()[0].authorization, "Basic " + Qt.btoa("author:s3cret"));
        for (const request of other.requests())
            compare(request.authorization, "", "no credential for the other host");
        const fallback = findChild(feed, "ContentNewsFeed fallback");
        tryVerify(() => fallback.visible, 3000, "the fallback panel shows");
    }

    function test_a_document_of_exactly_the_limit_is_taken() {
        server.setBody("/release-notes-en.md", "y".repeat(1024 * 1024));
        const feed = feedOn(server);
        tryCompare(feed, "inProgress", false, 10000);
        verify(!feed.hasError);
        compare(feed.markdown.length, 1024 * 1024);
    }

    function test_a_stall_is_aborted() {
        server.setNoAnswer("/release-notes-en.md");
        const feed = feedOn(server, { fetchTimeout: 400 });
        tryCompare(feed, "inProgress", true, 3000);
        tryVerify(() => feed.hasError && !feed.inProgress, 5000, "the stalled request is given up");
    }

    function test_a_failure_after_a_success_keeps_the_text() {
        server.setBody("/release-notes-en.md", "First notes");
        const feed = feedOn(server);
        tryCompare(feed, "markdown", "First notes", 10000);
        server.setStatus("/release-notes-en.md", 500);
        feed.fetchNewsFeed();
        tryVerify(() => feed.hasError && !feed.inProgress, 10000);
        compare(feed.markdown, "First notes");
        verify(findChild(feed, "ContentNewsFeed notes").visible);
    }

    function test_the_language_switch_fetches_the_new_document_at_once() {
        server.setBody("/release-notes-en.md", "English notes");
        server.setBody("/release-notes-de.md", "Deutsche Hinweise");
        const feed = feedOn(server);
        tryCompare(feed, "markdown", "English notes", 10000);
        app.language = "de";
        verify(feed.url.indexOf("/release-notes-de.md") !== -1, feed.url);
        tryCompare(feed, "markdown", "Deutsche Hinweise", 10000);
        compare(server.requestCount("/release-notes-de.md"), 1);
    }

    function test_triggers_while_a_request_runs_are_ignored_and_urls_differ() {
        server.setNoAnswer("/release-notes-en.md");
        const feed = feedOn(server, { fetchTimeout: 300 });
        tryCompare(feed, "inProgress", true, 3000);
        feed.fetchNewsFeed();
        feed.fetchNewsFeed();
        tryVerify(() => !feed.inProgress, 5000);
        feed.fetchNewsFeed();
        tryVerify(() => server.requests().length === 2 && !feed.inProgress, 5000, "a second request after the first ended");
        const queries = server.requests().map(request => request.query);
        compare(queries.length, 2, JSON.stringify(queries));
        verify(/^_=\d+$/.test(queries[0]), queries[0]);
        verify(queries[0] !== queries[1], "every request has its own cache-busting item: " + queries);
    }

    function test_pictures_of_other_hosts_and_markup_fetch_nothing() {
        const other = createTemporaryObject(serverComponent, testCase);
        other.setPicture("/tracker.png", 4, 4, "red");
        other.setPicture("/inline.png", 4, 4, "red");
        server.setPicture("/own.png", 4, 4, "blue");
        const far = other.url("/tracker.png");
        server.setBody("/release-notes-en.md", "Notes ![tracker](" + far + ") and ![own](" + server.url("/own.png") + ")\n\n"
                       + "<img src=\"" + other.url("/inline.png") + "\"> <b>bold</b>\n\n`<i>code</i>`");
        const feed = feedOn(server);
        tryCompare(feed, "inProgress", false, 10000);
        verify(!feed.hasError);
        const notes = findChild(feed, "ContentNewsFeed notes");
        waitForRendering(notes);
        wait(500);
        compare(other.requestCount("/tracker.png"), 0, "no picture of another host");
        compare(other.requestCount("/inline.png"), 0, "no picture of the document's own markup");
        verify(notes.text.indexOf(far) === -1, notes.text);
        verify(notes.text.indexOf("&lt;img") !== -1, "the markup shows as text: " + notes.text);
        verify(notes.text.indexOf("&lt;i&gt;code&lt;/i&gt;") !== -1, "code stays as it is: " + notes.text);
        verify(notes.text.indexOf("<img src=\"" + server.url("/own.png") + "\"") !== -1, "the news host's own picture stays: " + notes.text);
    }

    // Every picture form of CommonMark (inline, full, collapsed and shortcut
    // references, alternative text with escaped or nested brackets or over
    // two lines, pointed brackets, titles, pictures in links, lists, tables,
    // quotes and headings) is found by the parse: none fetches anything, and
    // the alternative text stands in.
    function test_no_picture_form_fetches_from_another_host_data() {
        const u = "@URL@";
        return [
            { tag: "escaped bracket", text: "See ![a\\]b](" + u + ") here", alt: "a]b" },
            { tag: "brackets in the alternative text", text: "See ![a [b] c](" + u + ") here", alt: "a [b] c" },
            { tag: "alternative text over two lines", text: "See ![two\nlines](" + u + ") here", alt: "two" },
            { tag: "shortcut reference", text: "Our ![logo] here\n\n[logo]: " + u, alt: "logo" },
            { tag: "shortcut reference in another case", text: "Our ![LOGO] here\n\n[logo]: " + u + " \"t\"", alt: "LOGO" },
            { tag: "collapsed reference", text: "Our ![logo][] here\n\n[logo]: <" + u + ">", alt: "logo" },
            { tag: "full reference", text: "Our ![x][r1] here\n\n[r1]:\n  " + u + "\n  'title'", alt: "x" },
            { tag: "pointed brackets and title", text: "See ![p](<" + u + "> \"title\") here", alt: "p" },
            { tag: "in a link", text: "[![badge](" + u + ")](https://example.org)", alt: "badge" },
            { tag: "nested", text: "![![inner](" + u + ")](" + u + ")", alt: "" },
            { tag: "in a list, a quote and a heading", text: "- ![l](" + u + ")\n\n> ![q](" + u + ")\n\n# ![h](" + u + ")", alt: "l" },
            { tag: "in a table", text: "| a | b |\n|---|---|\n| ![t](" + u + ") | x |", alt: "t" },
            { tag: "in emphasis", text: "**![e](" + u + ")** and _![f](" + u + ")_", alt: "e" },
            { tag: "entity in the address", text: "![amp](" + u.replace("/", "&#x2F;") + ")", alt: "amp" },
            { tag: "raw markup", text: "<img src=\"" + u + "\">\n\n<p><img src='" + u + "'></p>", alt: "&lt;img" },
        ];
    }

    function test_no_picture_form_fetches_from_another_host(data) {
        const other = createTemporaryObject(serverComponent, testCase);
        other.setPicture("/x.png", 40, 40, "red");
        const address = other.url("/x.png");
        const document = data.text.split("@URL@").join(address);
        server.setBody("/release-notes-en.md", document);
        const feed = feedOn(server);
        tryCompare(feed, "inProgress", false, 10000);
        verify(!feed.hasError);
        const notes = findChild(feed, "ContentNewsFeed notes");
        waitForRendering(notes);
        wait(300);
        compare(other.requests().length, 0, "no request to the other host for " + JSON.stringify(document));
        verify(notes.text.indexOf("<img") === -1, notes.text);
        verify(notes.text.indexOf(data.alt) !== -1, "the alternative text stands in: " + notes.text);
    }

    function test_the_staging_credential_goes_to_the_staging_host_over_https_only() {
        const staging = createTemporaryObject(serverComponent, testCase);
        staging.setBody("/release-notes-en.md", "Staging notes");
        server.setBody("/release-notes-en.md", "Production notes");
        App.devMode = true;
        const variables = { newsFeedStagingSecret: "author:s3cret" };

        App.clearCalls();
        const stagingFeed = createTemporaryObject(feedComponent, window.contentItem, { stagingHost: host(staging), developmentVariables: variables });
        tryCompare(stagingFeed, "markdown", "Staging notes", 10000);
        const sent = staging.requests();
        verify(sent.length >= 1);
        compare(sent[0].authorization, "Basic " + Qt.btoa("author:s3cret"));
        // The document's pictures get it from the engine's network access, for that host alone.
        compare(App.callsOf("setNewsFeedStagingCredential").map(call => call.arguments),
                [[host(staging), "author:s3cret"]]);

        // The production host, in developer mode with the credential at hand.
        const productionFeed = createTemporaryObject(feedComponent, window.contentItem, { stagingHost: host(staging), newsHost: host(server),
                                                                           developmentVariables: variables });
        tryCompare(productionFeed, "markdown", "Production notes", 10000);
        for (const request of server.requests())
            compare(request.authorization, "", "no credential for the production host");

        // Developer mode polls every second; every request of the staging host carries it, none other does.
        tryVerify(() => staging.requests().length >= 2, 5000, "the live preview fetches again");
        for (const request of staging.requests())
            compare(request.authorization, "Basic " + Qt.btoa("author:s3cret"));
        verify(App.callsOf("setNewsFeedStagingCredential").length === 1, "the production feed shares nothing");
        stagingFeed.destroy();
        tryVerify(() => App.callsOf("setNewsFeedStagingCredential").length === 2, 2000);
        compare(App.callsOf("setNewsFeedStagingCredential")[1].arguments, ["", ""], "taken away with the feed");
        productionFeed.destroy();
    }

    function test_outside_developer_mode_no_staging_host_and_no_credential() {
        App.clearCalls();
        server.setBody("/release-notes-en.md", "Notes");
        const feed = feedOn(server, { developmentVariables: { newsFeedStagingSecret: "author:s3cret" } });
        tryCompare(feed, "markdown", "Notes", 10000);
        compare(feed.stagingHost, "");
        compare(server.requests()[0].authorization, "");
        compare(App.callsOf("setNewsFeedStagingCredential").length, 0, "nothing for pictures either");
        wait(1300);
        compare(server.requests().length, 1, "no polling outside developer mode");
    }
}
