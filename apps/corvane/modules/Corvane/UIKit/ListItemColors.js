.pragma library

// The background colours of a row of |style| (ComponentStyle.ListItem: Base 0,
// Accordion 1, Stage 2) as up, hover and pressed; rows inside an open
// accordion take the accordion's child colours. |tokens| is DesignTokens.
function background(tokens, style) {
    if (style === 1)
        return {
            "up": tokens.colorBackgroundPanelAccordionListItemChildListItemUp,
            "hover": tokens.colorBackgroundPanelAccordionListItemChildListItemHover,
            "pressed": tokens.colorBackgroundPanelAccordionListItemChildListItemPressed
        };
    return {
        "up": tokens.colorBackgroundPanelListItemUp,
        "hover": tokens.colorBackgroundPanelListItemHover,
        "pressed": tokens.colorBackgroundPanelListItemPressed
    };
}

// The divider colour of a single- or two-line row of |style|.
function divider(tokens, style) {
    if (style === 1)
        return tokens.colorBackgroundPanelAccordionListItemChildListItemDividerBase;
    return tokens.colorBackgroundPanelListItemDividerBase;
}
