import QtQml

// The raised hands of the others.
RaisedHandsProxyModelAll {
    excludeSelf: true
}
