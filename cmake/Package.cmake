# The application package (assets/) and the content server's tree (content/), made from assets/.
add_custom_target(package_files)
