set(TH_CONTENT_SERVERS "" CACHE STRING
    "The content servers' addresses in the order they are tried; empty for the one that ./play runs")
list(JOIN TH_CONTENT_SERVERS " " content_servers)

# The application package (assets/) and the content server's tree (content/), made from assets/.
# The tool knows what is out of date, so it runs on every build. It needs Debian's own Python,
# for which the packages of packages.txt install their modules.
add_custom_target(package_files ALL
  COMMAND ${CMAKE_COMMAND} -E env "TH_CONTENT_SERVERS=${content_servers}"
          /usr/bin/python3 "${PROJECT_SOURCE_DIR}/tools/make_package.py" --out "${TH_PACKAGE_ROOT}"
  COMMENT "Making the package"
  USES_TERMINAL
  VERBATIM)
