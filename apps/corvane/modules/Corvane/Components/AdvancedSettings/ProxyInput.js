.pragma library

// What the manual proxy editor accepts before it asks the proxy manager to test.

// The longest host name the editor takes (the limit of a DNS name).
const maximumHostLength = 253;
// The longest user name and password the editor takes.
const maximumCredentialLength = 255;

// A whole number from 1 to 65535, digits only.
function portAccepted(text) {
    const s = String(text);
    if (!/^[0-9]{1,5}$/.test(s))
        return false;
    const port = parseInt(s, 10);
    return port >= 1 && port <= 65535;
}

// A host name or address without blanks or scheme, not too long. (A host with
// user information is the proxy manager's to refuse, with its own error.)
function hostAccepted(text) {
    const s = String(text);
    if (s === "" || s.length > maximumHostLength)
        return false;
    if (/\s/.test(s))
        return false;
    if (s.indexOf("://") !== -1 || /^[A-Za-z][A-Za-z0-9+.-]*:\/\//.test(s))
        return false;
    return true;
}
