<?xml version="1.0" encoding="UTF-8"?>
<!-- The web display of a result: one line per element in tree form. The page is complete in
     itself: its style is inline, it runs no script and loads nothing. Branches fold through
     check boxes, the buttons are radio buttons, additional-info texts open as targets of their
     links. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8" indent="no" doctype-system="about:legacy-compat"/>

<xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
<xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>

<xsl:template match="/">
<html>
<head>
<meta charset="UTF-8"/>
<title>Decoder Result</title>
<style>
body { font-family: "Courier New", monospace; font-size: 10pt; color: #000080; background: #FFFBF0; margin: 8px; }
h1 { font-family: Arial, sans-serif; font-size: 14pt; margin: 0 0 8px 0; }
input.all { display: none; }
input.toggle { -webkit-appearance: none; appearance: none; margin: 0 2px 0 0; border: none; width: 1.2em; cursor: pointer; color: #800000; }
input.toggle::before { content: "-"; }
input.toggle:not(:checked)::before { content: "+"; }
label.button { display: inline-block; font-family: Arial, sans-serif; font-size: 9pt; padding: 2px 10px; margin: 0 4px 8px 0;
  border: 1px solid #808080; background: #E0E0E0; color: #000000; cursor: pointer; }
input.all:checked + label.button { background: #000080; color: #FFFFFF; }
ul { list-style: none; margin: 0; padding-left: 18px; }
.tree > ul { padding-left: 0; }
span.name { color: #800000; }
.toggle:not(:checked) ~ ul { display: none; }
#collapse-all:checked ~ .tree .toggle ~ ul { display: none; }
#expand-all:checked ~ .tree .toggle ~ ul { display: block; }
span.leafname { color: #000080; }
span.pos { color: #808080; }
span.value { color: #008000; }
span.dr { color: #000000; }
span.msgno { color: #808080; }
a.info { color: #000080; font-weight: bold; text-decoration: none; border: 1px solid #000080; padding: 0 3px; margin-left: 4px; }
div.addinfo { display: none; position: fixed; right: 8px; top: 8px; max-width: 45%; white-space: pre-wrap;
  background: #FFFFE0; border: 1px solid #808080; padding: 6px; color: #000000; }
div.addinfo:target { display: block; }
</style>
</head>
<body>
<h1>Decoder Result</h1>
<input type="radio" name="all" id="by-node" class="all" checked="checked"/><label for="by-node" class="button">By Node</label>
<input type="radio" name="all" id="expand-all" class="all"/><label for="expand-all" class="button">Expand All</label>
<input type="radio" name="all" id="collapse-all" class="all"/><label for="collapse-all" class="button">Collapse All</label>
<div class="tree">
<ul>
<xsl:for-each select="/*/*[translate(name(), $lower, $upper) != 'JQT_REQUESTINPUTDATA' and translate(name(), $lower, $upper) != 'JQT_REQUESTADDINFO']">
  <xsl:apply-templates select=".">
    <xsl:with-param name="message" select="position()"/>
  </xsl:apply-templates>
</xsl:for-each>
</ul>
</div>
<xsl:for-each select="/*/*[translate(name(), $lower, $upper) = 'JQT_REQUESTADDINFO']/*">
<div class="addinfo" id="{name()}"><xsl:value-of select="."/></div>
</xsl:for-each>
</body>
</html>
</xsl:template>

<xsl:template name="details">
  <xsl:if test="@pos"><span class="pos"> [<xsl:value-of select="@pos"/>]</span></xsl:if>
  <xsl:if test="@dr"><span class="dr"><xsl:text> </xsl:text><xsl:value-of select="@dr"/></span></xsl:if>
  <xsl:for-each select="@*[starts-with(name(), 'linkid') or starts-with(name(), 'textid') or starts-with(name(), 'LINKID')
                           or starts-with(name(), 'TEXTID') or starts-with(name(), 'LinkId') or starts-with(name(), 'TextId')]">
    <a class="info" href="#{.}" title="{name()}">i</a>
  </xsl:for-each>
</xsl:template>

<!-- One template with a choice: a pattern with a predicate would make the processor count each
     element's preceding siblings, which grows with the square of a long result. -->
<xsl:template match="*">
  <xsl:param name="message"/>
  <li>
    <xsl:choose>
      <xsl:when test="*">
        <input type="checkbox" class="toggle" checked="checked"/>
        <span class="name"><xsl:value-of select="name()"/></span>
        <xsl:if test="$message"><span class="msgno"> #<xsl:value-of select="$message"/></span></xsl:if>
        <xsl:call-template name="details"/>
        <ul><xsl:apply-templates select="*"/></ul>
      </xsl:when>
      <xsl:otherwise>
        <span class="leafname"><xsl:value-of select="name()"/></span>
        <xsl:if test="$message"><span class="msgno"> #<xsl:value-of select="$message"/></span></xsl:if>
        <xsl:if test="normalize-space(.) != ''"><span class="value"><xsl:text> </xsl:text><xsl:value-of select="."/></span></xsl:if>
        <xsl:call-template name="details"/>
      </xsl:otherwise>
    </xsl:choose>
  </li>
</xsl:template>

</xsl:stylesheet>
