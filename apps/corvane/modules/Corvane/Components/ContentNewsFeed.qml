import QtQuick
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu
import "NewsFeedText.js" as NewsFeedText

// The release notes: a Markdown document of the news host in the interface
// language, fetched when the view comes and when the language changes (and
// every second in developer mode, for authors). A document that cannot be
// fetched, is empty, too large or not UTF-8 gives the fallback panel with a
// button to the release notes in the browser; an earlier document stays above
// it. The text fetches no picture from another host and shows no markup of
// the document's own; its links open through ExternalLink.
Zentra.BaseContentStructure {
    id: root

    // Time-out of a request that stalls, in milliseconds.
    property int fetchTimeout: 15000
    readonly property bool hasError: internal.hasError
    readonly property bool inProgress: internal.inProgress
    readonly property alias listItemColumn: column
    // The last document fetched, as it came (shown as rich text without foreign pictures).
    readonly property string markdown: internal.markdown
    // Larger documents are refused.
    property int maximumDocumentSize: 1024 * 1024
    // The host the document comes from: the news host of the build, or in
    // developer mode its staging host.
    property string newsHost: root.stagingHost !== "" ? root.stagingHost : ExternalLink.hostNewsFeed
    // "https"; tests against a loopback server give "http".
    property string scheme: "https"
    readonly property alias scrollbar: column.scrollbar
    // The development variables (the document developers may supply), whose
    // newsFeedStagingSecret is the staging host's credential.
    property var developmentVariables: devVariablesLoader.item
    // Developer mode only: the staging host of the release notes' authors.
    property string stagingHost: App.devMode ? ExternalLink.hostNewsFeedStaging : ""
    readonly property string url: scheme + "://" + newsHost + "/release-notes-" + internal.language + ".md"

    // Starts a request unless one runs or the view is not complete yet.
    function fetchNewsFeed() {
        if (internal.request || !internal.componentComplete)
            return;
        const address = NewsFeedText.withCacheBuster(root.url, internal.nextStamp());
        console.info("fetching news feed from", address);
        internal.inProgress = true;
        internal.hasError = false;
        const request = new XMLHttpRequest();
        internal.request = request;
        request.onreadystatechange = function () {
            if (internal.request !== request)
                return;
            if (request.readyState === XMLHttpRequest.HEADERS_RECEIVED) {
                const length = Number(request.getResponseHeader("Content-Length"));
                if (length > root.maximumDocumentSize)
                    internal.finish(request, "the document is larger than " + root.maximumDocumentSize + " bytes");
            } else if (request.readyState === XMLHttpRequest.LOADING) {
                if (request.responseText.length > root.maximumDocumentSize)
                    internal.finish(request, "the document is larger than " + root.maximumDocumentSize + " bytes");
            } else if (request.readyState === XMLHttpRequest.DONE) {
                internal.finish(request, "");
            }
        };
        request.open("GET", address);
        // The engine's network access refuses the request where a redirect
        // would take it to another host (and this header goes nowhere).
        request.setRequestHeader("X-Corvane-Same-Origin", internal.origin);
        // The staging credential goes to the staging host over https only.
        if (internal.toStagingHost)
            request.setRequestHeader("Authorization", "Basic " + Qt.btoa(internal.stagingSecret));
        timeoutTimer.restart();
        request.send();
    }

    Component.onCompleted: {
        internal.componentComplete = true;
        internal.shareCredential();
        fetchNewsFeed();
    }
    Component.onDestruction: {
        internal.toStagingHost = false;
        internal.shareCredential();
        const request = internal.request;
        internal.request = null;
        if (request)
            request.abort();
    }
    onUrlChanged: {
        // A request for the old address gives way to the new one.
        const request = internal.request;
        if (request) {
            internal.request = null;
            internal.inProgress = false;
            request.abort();
        }
        fetchNewsFeed();
    }

    foregroundLayer: BusyIndicator {
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        height: DesignTokens.sizeIconSmall
        objectName: "ContentNewsFeed busy indicator"
        visible: internal.inProgress
        width: DesignTokens.sizeIconSmall

        Accessible.name: I18n.dTr("update", "tr_loading_news")
    }

    QtObject {
        id: internal

        property bool componentComplete: false
        property bool hasError: false
        property bool inProgress: false
        readonly property string language: app.settings && app.settings.language ? String(app.settings.language.value) : "en"
        property real lastStamp: 0
        // The last document fetched, as it came.
        property string markdown: ""
        readonly property string origin: root.scheme + "://" + root.newsHost
        // The build's own notes in front of the document.
        readonly property string shownDocument: (buildNotes.markdown || "") + markdown
        property var request: null
        readonly property string stagingSecret: App.devMode && root.developmentVariables
                                                && root.developmentVariables.newsFeedStagingSecret
                                                ? String(root.developmentVariables.newsFeedStagingSecret) : ""
        property bool toStagingHost: root.stagingHost !== "" && root.newsHost === root.stagingHost && root.scheme === "https"
        property string sharedCredential: ""

        // The document's pictures load through the engine's network access,
        // which adds the staging credential for that host (over https) alone;
        // the credential is given to it while this feed reads from there.
        function shareCredential() {
            const credential = toStagingHost && stagingSecret !== "" ? root.stagingHost + "\n" + stagingSecret : "";
            if (credential === sharedCredential || !componentComplete)
                return;
            sharedCredential = credential;
            App.setNewsFeedStagingCredential(credential !== "" ? root.stagingHost : "", credential !== "" ? stagingSecret : "");
        }

        onStagingSecretChanged: shareCredential()
        onToStagingHostChanged: shareCredential()

        // The time in milliseconds, always later than the one before.
        function nextStamp() {
            lastStamp = Math.max(Date.now(), lastStamp + 1);
            return lastStamp;
        }
        // Ends |request|: with |failure| (a reason) it failed whatever it brought.
        function finish(request, failure) {
            if (request !== internal.request)
                return;
            internal.request = null;
            timeoutTimer.stop();
            inProgress = false;
            let reason = failure;
            let text = "";
            if (reason === "") {
                request.onreadystatechange = null;
                text = request.responseText || "";
                if (request.status !== 200)
                    reason = "status " + request.status;
                else if (text.length === 0)
                    reason = "the document is empty";
                else if (text.length > root.maximumDocumentSize)
                    reason = "the document is larger than " + root.maximumDocumentSize + " bytes";
                else if (text.indexOf("\uFFFD") !== -1)
                    reason = "the document is not UTF-8";
            } else {
                request.onreadystatechange = null;
                // Not from inside the request's own notification: Qt's request
                // still reads from its reply after the handler returns.
                Qt.callLater(() => request.abort());
            }
            if (reason !== "") {
                hasError = true;
                console.error("failed to load news feed:", reason, root.url, "hasEmptyResponseText:", text.length === 0);
                return;
            }
            markdown = text;
        }
    }

    // The development variables: developers may supply the document.
    Loader {
        id: devVariablesLoader

        active: App.devMode
        source: "qrc:/qt/qml/Dev/DevelopmentOnlyVariables.qml"
    }
    Timer {
        id: timeoutTimer

        interval: root.fetchTimeout

        onTriggered: {
            if (internal.request)
                internal.finish(internal.request, "no answer within " + root.fetchTimeout + " ms");
        }
    }
    // Live preview for authors.
    Timer {
        interval: 1000
        repeat: true
        running: root.visible && App.devMode

        onTriggered: root.fetchNewsFeed()
    }
    MergeRequestInfoProvider {
        id: buildNotes
    }

    ListItemColumn {
        id: column

        height: Math.min(implicitHeight, root.maximumContentHeight)
        objectName: "ContentNewsFeed column"
        width: parent ? parent.width : 0

        Text {
            id: notes

            bottomPadding: DesignTokens.sizeSpacingSmall
            leftPadding: DesignTokens.sizeSpacingSmall
            objectName: "ContentNewsFeed notes"
            opacity: text !== "" ? 1 : 0
            rightPadding: DesignTokens.sizeSpacingSmall
            // Parsed by Qt's Markdown reader into rich text that holds no
            // picture but the news host's.
            text: NewsFeedMarkup.shownHtml(internal.shownDocument, internal.origin)
            textFormat: Text.RichText
            topPadding: DesignTokens.sizeSpacingSmall
            visible: text !== ""
            width: column.width
            wrapMode: Text.WordWrap

            Behavior on opacity {
                NumberAnimation {
                    duration: DesignTokens.timeDurationSlow
                }
            }

            onLinkActivated: link => ExternalLink.openUrl(link)

            HoverHandler {
                cursorShape: notes.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }
        Item {
            id: fallback

            readonly property bool lowColumn: root.maximumContentHeight < 560

            height: root.maximumContentHeight
            objectName: "ContentNewsFeed fallback"
            opacity: !internal.inProgress && internal.hasError ? 1 : 0
            visible: opacity > 0
            width: column.width

            Behavior on opacity {
                NumberAnimation {
                    duration: DesignTokens.timeDurationSlow
                }
            }

            Column {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: fallback.lowColumn ? 0 : -Math.round(decoration.height / 2.5)
                spacing: fallback.lowColumn ? DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingMedium
                width: parent.width - 2 * DesignTokens.sizeSpacingSmall

                Zentra.SVG {
                    id: decoration

                    anchors.horizontalCenter: parent.horizontalCenter
                    color: DesignTokens.colorBackgroundDecorationNewVersionNotificationBackground
                    colorize: true
                    height: width
                    source: "qrc:/qt/qml/Corvane/Assets/Decoration/dc_update_available.svg"
                    visible: !fallback.lowColumn
                    width: DesignTokens.sizeWidthDecorationNewVersionNotificationBackground

                    Icon {
                        anchors.centerIn: parent
                        color: DesignTokens.colorBackgroundDecorationNewVersionNotificationForeground
                        name: Icons.iconCorvaneUpdateIcon
                        size: DesignTokens.sizeIconXxxLarge
                    }
                }
                Text {
                    horizontalAlignment: Text.AlignHCenter
                    objectName: "ContentNewsFeed fallback title"
                    size: DesignTokens.sizeFontXLarge
                    text: I18n.dTr("update", "tr_learn_more_title")
                    weight: DesignTokens.weightFontBold
                    width: parent.width
                    wrapMode: Text.Wrap
                }
                ButtonAccent {
                    anchors.horizontalCenter: parent.horizontalCenter
                    boldLabel: true
                    implicitHeight: DesignTokens.sizeHeightButtonXxLarge
                    objectName: "ContentNewsFeed release notes button"
                    preferredWidth: DesignTokens.sizeWidthButtonMinWidthXxLarge
                    radius: DesignTokens.sizeRadiusButtonXLarge
                    text: I18n.dTr("update", "tr_release_notes")

                    onClicked: ExternalLink.releaseNotes()
                }
                TextSecondary {
                    horizontalAlignment: Text.AlignHCenter
                    objectName: "ContentNewsFeed update hint"
                    size: DesignTokens.sizeFontSmall
                    text: I18n.dTr("update", "tr_update_info_message")
                    visible: app.updateAvailable === true
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
