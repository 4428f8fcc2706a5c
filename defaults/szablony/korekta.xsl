<?xml version="1.0" encoding="UTF-8"?>
<!-- The printout of the kind "korekta": the common layout of utils.xsl.  Named
     templates of utils.xsl may be overridden here. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:import href="utils.xsl"/>

  <xsl:template match="/">
    <xsl:call-template name="dokument">
      <xsl:with-param name="rodzaj" select="'korekta'"/>
    </xsl:call-template>
  </xsl:template>

</xsl:stylesheet>
