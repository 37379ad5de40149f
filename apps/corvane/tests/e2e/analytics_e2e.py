"""Analytics against the test platform's collector. A fresh start signs in and
reaches home: the collector holds the launch, each report of the start and a
page view per view shown (the sign-in view, then home), each with the client's
default properties and its User-Agent. Closing the window at home ends the
client once the user's exit is posted, which is the last record. With
ShareTechnicalAnalytics stored as false, the same way in leaves the collector
nothing."""

import time

import corvane_e2e
import e2e_steps

START = ["ClientEnvironment", "SystemHardware", "NetworkInfo", "AudioSettings", "VideoSettings", "Features",
         "Distribution"]


def posts(h):
    return h.records()["analytics"]


def label(body):
    """A page view by its page, any other event by its name."""
    return body.get("url") if body.get("name") == "pageview" else body.get("name")


def labels(h):
    return [label(entry["body"]) for entry in posts(h)]


with corvane_e2e.Harness() as h:
    h.start()

    with h.step("signed in at home: the launch, the reports of the start, a page view per view"):
        e2e_steps.sign_in(h)
        h.wait_until(lambda: "/HomeViewAppState/" in labels(h), "the home view's page view", timeout=60)
        found = labels(h)
        h.log("analytics: %s" % found)
        # Each report of the start once. They go out in one burst, for which Qt's HTTP
        # client opens its connections in an order of its own: the order they are sent
        # in is checked by the interface's tests, on the sender's records.
        assert sorted(name for name in found if name in START) == sorted(START), found
        assert found.count("/AppLaunch") == 1, found
        assert found.count("/LoginViewAppState/") == 1, found
        assert found.index("/LoginViewAppState/") < found.index("/HomeViewAppState/"), found
        assert "Ping" in found, found
        for entry in posts(h):
            body = entry["body"]
            assert body["domain"] is not None and body["referrer"].startswith("/"), body
            props = body["props"]
            for key in ("AppVersion", "BuildEnv", "Web", "Mobile", "AffiliatedInstallation"):
                assert key in props, (key, body)
            agent = entry["userAgent"]
            assert agent and agent.startswith("Corvane/"), entry
            assert "\n" not in agent and "\r" not in agent, entry
        environment = next(e["body"]["props"] for e in posts(h) if e["body"]["name"] == "ClientEnvironment")
        assert environment["OSInfo"], environment

    with h.step("closing the window at home ends the client, the user's exit the last record"):
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
        # The end waited for the exit event's answer: it is in once the client is gone.
        found = labels(h)
        h.log("after the close: %s" % found[-3:])
        assert found.count("/AppExitUser") == 1, found
        assert found[-1] == "/AppExitUser", found
        before = len(found)

    with h.step("with ShareTechnicalAnalytics stored as false the collector gets nothing"):
        e2e_steps.store_settings(h, ShareTechnicalAnalytics=False)
        h.start_client()
        e2e_steps.sign_in(h)
        # The reports of the start, the ping and both page views would be out by now.
        time.sleep(3)
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
        time.sleep(1)
        assert len(labels(h)) == before, labels(h)[before:]
