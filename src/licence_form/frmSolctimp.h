#pragma once

// The licence application form: its two pages, the preview and the print.
namespace licence_form {
}  // namespace licence_form
